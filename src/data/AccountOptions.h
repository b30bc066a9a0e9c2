#pragma once

#include "data/Account.h"
#include "options/VTOptions.h"

// The options an account's cheques print with: the stored options, with the printer offsets,
// width extension and A/C-payee shift that the account sets in their place. Every print road of
// an account goes through this, so its cheques land alike on the window's, vtcheque's and the
// batch's pages.
TVTOptions AccountOptions(const TVTOptions &options, const Account &account);
