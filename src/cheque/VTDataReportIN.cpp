/*
 * Builds the India module from the BanksIN table. The constructor fills the catalogue with each
 * bank's name and loads every layout that LayoutNames lists into FTemplates, keyed by name.
 * PrintCheque uses ChooseLayout to pick the bank's layout and leaf size, looks the template up by
 * name and runs it through PrintLayout with this country's code.
 */
#include "cheque/VTDataReportIN.h"

#include "cheque/BankCatalogueIN.h"
#include "cheque/TemplateResources.h"
#include "cheque/report/ReportLoader.h"

namespace {

const BankEntryIN *EntryOf(int32_t bankId)
{
    // The identifier doubles as the table index; anything out of range gives null rather than a
    // read past the table.
    if (bankId < 0 || bankId >= BankCountIN)
        return nullptr;
    return &BanksIN[size_t(bankId)];
}

} // namespace

TdmReportIN::TdmReportIN(TVTOptions &options, QObject *parent) : TdmReportBase(options, parent)
{
    for (const BankEntryIN &bank : BanksIN)
        FBanks.Append(bank.ID, QString::fromUtf8(bank.Name));
    InitTemplateResources();
    // Every layout is loaded up front, so a missing or broken layout throws during construction
    // instead of at print time. A name listed twice is loaded again and replaces the earlier map
    // entry.
    for (const QString &name : LayoutNames())
        FTemplates[name] = LoadReportFile(QStringLiteral(":/templates/%1.json").arg(name), name,
                                          ChequePipeline::RequiredElements);
}

TdmReportIN::~TdmReportIN() = default;

ReportTemplate *TdmReportIN::Template(const QString &name) const
{
    const auto found = FTemplates.find(name);
    return found == FTemplates.end() ? nullptr : found->second.get();
}

bool TdmReportIN::PrintCheque(int32_t bankId, bool preview, bool dateOn, int crossing, TExtraOptions extra)
{
    // The crossing argument overwrites any CrossingOption the caller left in extra.
    extra.CrossingOption = uint8_t(crossing);
    const std::optional<LayoutChoice> layout = ChooseLayout(bankId, extra);
    // An unknown bank prints nothing and returns false, the same result as a cancelled output.
    if (!layout)
        return false;
    return PrintLayout(Template(layout->TemplateName), layout->WidthMm, layout->HeightMm, preview, dateOn,
                       extra, CountryCode);
}

bool TdmReportIN::HasAlternateLayout(int32_t bankId) const
{
    const BankEntryIN *bank = EntryOf(bankId);
    return bank && bank->HasAlternate();
}

std::optional<LayoutChoice> TdmReportIN::ChooseLayout(int32_t bankId, const TExtraOptions &extra) const
{
    const BankEntryIN *bank = EntryOf(bankId);
    if (!bank)
        return std::nullopt;
    // When the alternate is asked for but the bank has none, the main layout is used without
    // complaint.
    if (extra.AlternateLayout != 0 && bank->HasAlternate())
        return LayoutChoice{QString::fromLatin1(bank->AlternateLayout), bank->AlternateWidthMm,
                            bank->AlternateHeightMm};
    return LayoutChoice{QString::fromLatin1(bank->Layout), bank->WidthMm, bank->HeightMm};
}

QStringList TdmReportIN::LayoutNames()
{
    QStringList names;
    for (const BankEntryIN &bank : BanksIN) {
        names.append(QString::fromLatin1(bank.Layout));
        if (bank.HasAlternate())
            names.append(QString::fromLatin1(bank.AlternateLayout));
    }
    // The unused layout is appended so that it is loaded and checked along with the others.
    names.append(QString::fromLatin1(UnusedLayoutIN));
    return names;
}
