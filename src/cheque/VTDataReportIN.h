#pragma once

#include "cheque/ExtraOptions.h"
#include "cheque/VTDataReportBase.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

// The template and leaf size that a bank's print entry hands to the print pipeline.
struct LayoutChoice
{
    QString TemplateName;
    int WidthMm;
    int HeightMm;
};

// The India cheque module: 114 banks, seven with an alternate layout, on 122 layouts.
class TdmReportIN : public TdmReportBase
{
    Q_OBJECT

public:
    // Wording code 41 is what every India layout hands to the print pipeline.
    static constexpr uint8_t CountryCode = 41;

    // Loads the 122 layouts; a layout that does not load throws ReportError naming it.
    explicit TdmReportIN(TVTOptions &options, QObject *parent = nullptr);
    ~TdmReportIN() override;

    bool HasAlternateLayout(int32_t bankId) const override;
    bool PrintCheque(int32_t bankId, bool preview, bool dateOn, int crossing, TExtraOptions extra) override;

    // The loaded layout of that name; null when there is none.
    ReportTemplate *Template(const QString &name) const;

    // The layout a bank prints on: the alternate one when asked for and the bank has one.
    // No value for an identifier outside the catalogue.
    std::optional<LayoutChoice> ChooseLayout(int32_t bankId, const TExtraOptions &extra) const;

    // Every layout of this country, the unused one included (122 names).
    static QStringList LayoutNames();

private:
    std::map<QString, std::unique_ptr<ReportTemplate>> FTemplates;
};
