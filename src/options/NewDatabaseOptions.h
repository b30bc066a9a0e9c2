#pragma once

class TVTOptions;

// Fills the record as a newly created data file does, from each option's seed: portrait feed, no
// offsets or width extension, "**" before and after the payee, the figures and the words, "UK
// Style", face "Arial", and every other choice off.
void ApplyNewDatabaseOptions(TVTOptions &options);
