/*
 * Builds an account's print settings: a copy of the options in which each printer offset, width
 * extension or A/C-payee shift that the account sets replaces the stored value, and a request set
 * to the account's bank and layout.
 */
#include "data/AccountOptions.h"

TVTOptions AccountOptions(const TVTOptions &options, const Account &account)
{
    TVTOptions own = options;
    if (account.PrinterOffsetX)
        own.SetPrinterOffsetX(*account.PrinterOffsetX);
    if (account.PrinterOffsetY)
        own.SetPrinterOffsetY(*account.PrinterOffsetY);
    if (account.PrinterWidthExt)
        own.SetPrinterWidthExt(*account.PrinterWidthExt);
    if (account.ShiftAcPayee)
        own.SetShiftACPayee(*account.ShiftAcPayee ? 1 : 0);
    return own;
}

ChequeRequest ForAccount(ChequeRequest request, const Account &account)
{
    request.BankID = account.BankId;
    request.AlternateLayout = account.AlternateLayout;
    return request;
}
