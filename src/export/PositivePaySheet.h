#pragma once

#include "data/Account.h"
#include "data/PositivePay.h"
#include "export/Sheet.h"

// The Positive Pay report as banks' bulk forms ask for it: one row per cheque, numbered from 1,
// with the account number, the cheque number, its date (DD-MM-YYYY), its amount (two decimals, no
// grouping) and the payee. The full report adds the MICR code, the transaction code, the short
// account number and the IFSC. Numbers that carry leading zeros are text cells.
Sheet PositivePaySheet(const Account &account, const QVector<PositivePayCheque> &cheques, bool full);

// Why the account cannot have a full report (a code it lacks, named); empty when it can.
QString FullReportProblem(const Account &account);
