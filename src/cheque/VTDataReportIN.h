#pragma once

#include "cheque/ExtraOptions.h"
#include "cheque/VTDataReportBase.h"

#include <QStringList>
#include <optional>

// The template and leaf size that a bank's print entry hands to the print pipeline.
struct TLayoutChoice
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

    explicit TdmReportIN(TVTOptions &options, QObject *parent = nullptr);

    bool HasAlternateLayout(int32_t bankId) const override;

    // The layout a bank prints on: the alternate one when asked for and the bank has one.
    // No value for an identifier outside the catalogue.
    std::optional<TLayoutChoice> ChooseLayout(int32_t bankId, const TExtraOptions &extra) const;

    // Every layout of this country, the unused one included (122 names).
    static QStringList LayoutNames();
};
