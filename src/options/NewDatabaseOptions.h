#pragma once

class TVTOptions;

// The options a newly created database holds: portrait feed, no offsets or width extension,
// "**" before and after the payee, the figures and the words, "UK Style", face "Arial", and every
// other choice off.
void ApplyNewDatabaseOptions(TVTOptions &options);
