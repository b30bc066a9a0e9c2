#pragma once

#include "cheque/ChequeRequest.h"
#include "data/Account.h"
#include "options/VTOptions.h"

// The options an account's cheques print with: the stored options, with the printer offsets,
// width extension and A/C-payee shift that the account sets in their place. Every print road of
// an account goes through this, so its cheques land alike on the window's, vtcheque's and the
// batch's pages.
TVTOptions AccountOptions(const TVTOptions &options, const Account &account);

// The request as the account prints it: on the account's bank and layout.
ChequeRequest ForAccount(ChequeRequest request, const Account &account);

// Gives the options record back as it was when the scope began, once the scope ends: a road that
// prints with an account's options puts them in the record the report prints with.
class OptionsKeeper
{
public:
    explicit OptionsKeeper(TVTOptions &options) : FOptions(options), FStored(options) {}
    ~OptionsKeeper() { FOptions = FStored; }
    OptionsKeeper(const OptionsKeeper &) = delete;
    OptionsKeeper &operator=(const OptionsKeeper &) = delete;

    // The record as it was.
    const TVTOptions &Stored() const { return FStored; }

private:
    TVTOptions &FOptions;
    const TVTOptions FStored;
};
