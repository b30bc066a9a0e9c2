#pragma once

#include "amount/Money.h"
#include "cheque/ExtraOptions.h"
#include "cheque/report/ReportModel.h"
#include "cheque/report/ReportOutput.h"
#include "options/VTDateTime.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TVTOptions;
class TReportOutputTarget;

// One row of the bank catalogue.
struct TBankRow
{
    int32_t ID;
    QString Name;
};

// The request state of one cheque and the bank catalogue of a country; knows no country itself.
class TdmReportBase : public QObject
{
    Q_OBJECT

public:
    explicit TdmReportBase(TVTOptions &options, QObject *parent = nullptr);

    virtual bool HasAlternateLayout(int32_t bankId) const;
    // Prints one cheque from the request state on the bank's layout; an identifier outside the
    // catalogue prints nothing. The crossing argument replaces the record's own. True when the
    // cheque went to the output, false when nothing did (the user cancelled, or no such bank).
    virtual bool PrintCheque(int32_t bankId, bool preview, bool dateOn, int crossing,
                             TExtraOptions extra) = 0;

    // Where printed cheques go; not owned. Must be set before a print.
    void SetOutput(TReportOutputTarget *output) { FOutput = output; }
    TReportOutputTarget *Output() const { return FOutput; }

    // The print pipeline: words, page, fill, fit, print, restore. False when the output was
    // cancelled.
    bool PrintLayout(TReport *report, int32_t widthMm, int32_t heightMm, bool preview, bool dateOn,
                     TExtraOptions extra, uint8_t countryCode);
    bool FillAndPrint(bool preview, bool dateOn, const TExtraOptions &extra);
    void SaveLayout();
    void RestoreLayout();
    void FitPayee();
    void FitFigures();
    void SplitWords();

    // Page set-up and placement for the user's printer.
    void SetUpPage(TReport &report, int32_t widthMm, int32_t heightMm);
    double PlacementShift() const;
    void ShiftLayout();
    void UnshiftLayout();
    void ApplyFontFace();

    // Appends every bank name in catalogue order, then "More...". Does not clear the list.
    void FillBankList(QStringList &list) const;
    // The identifier of the bank with exactly this name (case counts); 0 when there is none.
    int32_t FindBankID(const QString &name) const;

    void SetChequeDate(TDateTime value);
    void SetPayee(const QString &value);

    // The catalogue in name order.
    const std::vector<TBankRow> &cdsBank() const { return FBanks; }

    // Name order of the catalogue: letters compared without regard to case, then, for names that
    // differ only in case, upper case first. Character order otherwise (blank and punctuation
    // before digits and letters), so the order is the same on every platform and locale.
    static bool BankNameLess(const QString &a, const QString &b);

    // The elements every cheque layout must have.
    static const QStringList RequiredElements;
    // The fitting loops never go below this size, in points; what does not fit then prints as is.
    static constexpr int SmallestFontSize = 6;

    // Request state; it keeps its values after a print and the next request overwrites it.
    int16_t DayTens = 0;
    int16_t DayUnits = 0;
    int16_t YearTens = 0;
    int16_t YearUnits = 0;
    int16_t YearThousands = 0;
    int16_t YearHundreds = 0;
    int16_t MonthTens = 0;
    int16_t MonthUnits = 0;
    int16_t Month = 0;
    TDateTime ChequeDate = 0;
    QString Payee;
    Money Amount = 0;
    TReport *Report = nullptr; // the template being printed; not owned
    QString AmountWords;   // as printed; written by the print pipeline
    int32_t ChequeHeight = 0; // millimetres; written by the print pipeline
    // What the preview window's export to PDF uses.
    TPdfExportSettings PdfExport;

protected:
    // Adds a catalogue row at its place in name order.
    void AppendBank(int32_t id, const QString &name);

    TVTOptions &FOptions;

private:
    // The geometry and font heights (pixels, so that every height comes back exactly) that
    // fitting changes, recorded before a fill.
    struct TSavedLayout
    {
        double PayeeTop = 0;
        double PayeeHeight = 0;
        int PayeeSize = 0;
        int AmountSize = 0;
        int Payee2Size = 0;
        int Text1Size = 0;
        int Text2Size = 0;
        int Text3Size = 0;
        double Line2Left = 0;
        double Line2Top = 0;
        double Line2Width = 0;
        double Line2Height = 0;
    };

    void SetCrossing(uint8_t crossing);
    void SetDate(bool dateOn);
    bool IsShifted(const TReportElement &element) const;
    void MoveElements(double sign);

    std::vector<TBankRow> FBanks;
    TReportOutputTarget *FOutput = nullptr;
    TSavedLayout FSaved;
};
