/*
 * Tests ChequePlacement on its own. TdmReportIN supplies the Axis design, and a copy with an added
 * picture serves as the layout that placement edits through fields.Report. Each test compares that
 * layout with the untouched design. The tests cover the page size and orientation chosen for the
 * feed, the shift that places the leaf on a larger sheet, the moves from printer and account
 * offsets, and the font face. UnshiftLayout must follow ShiftLayout for elements to return to
 * design positions.
 */
#include "cheque/ChequePlacement.h"
#include "cheque/VTDataReportIN.h"
#include "options/VTOptions.h"

#include <gtest/gtest.h>

namespace {

class Placement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.SetFontName(QStringLiteral("Arial"));
        design = *report.Template(QStringLiteral("frxrptAxisBank"));
        // The picture goes into design before layout is copied from it, so element indices match
        // between the two and Picture1 can be checked after a shift.
        design.Elements.insert(design.Elements.begin(), std::make_unique<ReportPicture>());
        design.Elements.front()->Name = QStringLiteral("Picture1");
        layout = design;
        // placement holds fields, and fields points at layout, so every placement call acts on
        // layout and never on design.
        fields.Report = &layout;
    }

    // How far each element moved from its design position.
    QPointF Moved(const char *name) const
    {
        const ReportElement *now = layout.FindObject(QLatin1String(name));
        const ReportElement *then = design.FindObject(QLatin1String(name));
        // Looks elements up by name, so the result does not depend on element order.
        return QPointF(now->Left - then->Left, now->Top - then->Top);
    }

    void ExpectBackAtDesign() const
    {
        for (size_t i = 0; i < design.Elements.size(); ++i) {
            EXPECT_DOUBLE_EQ(layout.Elements[i]->Left, design.Elements[i]->Left)
                << design.Elements[i]->Name.toStdString();
            EXPECT_DOUBLE_EQ(layout.Elements[i]->Top, design.Elements[i]->Top)
                << design.Elements[i]->Name.toStdString();
        }
    }

    TVTOptions options;
    TdmReportIN report{options}; // the layouts
    ChequeFields fields;
    ChequePlacement placement{options, fields};
    ReportTemplate design;
    ReportTemplate layout;
};

// Every offset moves these text elements. The Crossing group moves with the offsets only when
// SetShiftACPayee is on.
const char *const TextElements[] = {"mmPayee",       "mmD1",          "mmY4",       "mmAmount",
                                    "mmAmountText1", "mmAmountText2", "mmNoBearer", "mmBank"};
const char *const Crossing[] = {"lnPayee1", "lnPayee2", "mmPayeeOnly"};

} // namespace

TEST_F(Placement, PageIsTheLeafWidenedAndTurnedForTheFeed)
{
    // At location 0 the page is the 93 height and 203 plus the width extension, so 10 gives 213
    // and -5 gives 198; a portrait feed turns it landscape. Location 1 is always 297 by 210
    // landscape.
    const struct
    {
        int location;
        bool portraitFeed;
        int extension;
        double width, height;
        PageOrientation orientation;
    } cases[] = {
        {0, true, 10, 213, 93, PageOrientation::Landscape},
        {0, false, 10, 213, 93, PageOrientation::Portrait},
        {0, true, -5, 198, 93, PageOrientation::Landscape},
        {0, false, 0, 203, 93, PageOrientation::Portrait},
        {1, true, 10, 297, 210, PageOrientation::Landscape},
        {1, false, -5, 297, 210, PageOrientation::Landscape},
    };
    for (const auto &c : cases) {
        options.SetPrintableLocation(uint8_t(c.location));
        options.SetPortraitFeed(c.portraitFeed);
        options.SetPrinterWidthExt(c.extension);
        // Whatever an earlier print left on the page, the result is the same.
        for (PageOrientation before : {PageOrientation::Portrait, PageOrientation::Landscape}) {
            // The page is left swapped and turned each way before SetUpPage, so the result must
            // depend only on the options and the 203 by 93 leaf.
            layout.Page.Orientation = before;
            layout.Page.Width = 94;
            layout.Page.Height = 204;
            placement.SetUpPage(layout, 203, 93);
            EXPECT_EQ(layout.Page.PaperSize, 256);
            EXPECT_EQ(layout.Page.Width, c.width) << c.location << c.portraitFeed << c.extension;
            EXPECT_EQ(layout.Page.Height, c.height) << c.location << c.portraitFeed << c.extension;
            EXPECT_EQ(layout.Page.Orientation, c.orientation) << c.location << c.portraitFeed << c.extension;
        }
    }
}

TEST_F(Placement, A4ShiftCentresOrEdgesTheLeaf)
{
    fields.ChequeHeight = 93;
    // Location 0 gives no shift. At location 1 the spare height, 210 - 93 = 117 mm, is halved to
    // 58.5 mm and converted at 3.77953 units per mm, giving 221.102505. With the edge guide the
    // whole 117 mm is used, giving 442.20501.
    EXPECT_EQ(placement.PlacementShift(), 0);
    options.SetPrintableLocation(1);
    EXPECT_NEAR(placement.PlacementShift(), 221.102505, 1e-9);
    options.SetEdgeGuide(1);
    EXPECT_NEAR(placement.PlacementShift(), 442.20501, 1e-9);
    // The spare millimetres are whole before they are halved: 210 - 94 = 116, 58 mm.
    options.SetEdgeGuide(0);
    fields.ChequeHeight = 94;
    EXPECT_NEAR(placement.PlacementShift(), 58 * 3.77953, 1e-9);
}

TEST_F(Placement, NothingMovesWithoutOffsetsOnTheLeaf)
{
    placement.ShiftLayout();
    ExpectBackAtDesign();
    // With no offsets at location 0 the picture also keeps its visibility.
    EXPECT_TRUE(layout.FindObject(QStringLiteral("Picture1"))->Visible);
}

TEST_F(Placement, OffsetsMoveTextButNotTheCrossingUnlessAsked)
{
    for (bool shiftCrossing : {false, true}) {
        options.SetShiftACPayee(shiftCrossing);
        // Offsets are set in each pass, and UnshiftLayout must bring everything back, or the
        // second pass would measure from moved positions.
        options.SetPrinterOffsetX(5);
        options.SetPrinterOffsetY(-3);
        placement.ShiftLayout();
        for (const char *name : TextElements)
            EXPECT_EQ(Moved(name), QPointF(5, -3)) << name;
        for (const char *name : Crossing)
            EXPECT_EQ(Moved(name), shiftCrossing ? QPointF(5, -3) : QPointF(0, 0)) << name << shiftCrossing;
        EXPECT_EQ(Moved("Picture1"), QPointF(0, 0));
        EXPECT_FALSE(layout.FindObject(QStringLiteral("Picture1"))->Visible);
        placement.UnshiftLayout();
        ExpectBackAtDesign();
        // The picture stays hidden: it is never printed anyway.
        EXPECT_FALSE(layout.FindObject(QStringLiteral("Picture1"))->Visible);
    }
}

TEST_F(Placement, AdvancedLocationMovesEverythingDownTheSheet)
{
    fields.ChequeHeight = 93;
    options.SetPrintableLocation(1);
    for (int edge : {0, 1}) {
        options.SetEdgeGuide(uint8_t(edge));
        for (const QPointF offset : {QPointF(0, 0), QPointF(4, 2)}) {
            options.SetPrinterOffsetX(int(offset.x()));
            options.SetPrinterOffsetY(int(offset.y()));
            // The vertical shift is the same as in the A4 test, the printer offset adds to it, and
            // the crossing moves too even without SetShiftACPayee.
            const double shift = edge == 0 ? 221.102505 : 442.20501;
            placement.ShiftLayout();
            for (const char *name : TextElements) {
                EXPECT_NEAR(Moved(name).x(), offset.x(), 1e-9) << name;
                EXPECT_NEAR(Moved(name).y(), offset.y() + shift, 1e-9) << name;
            }
            for (const char *name : Crossing)
                EXPECT_NEAR(Moved(name).y(), offset.y() + shift, 1e-9) << name;
            placement.UnshiftLayout();
            for (size_t i = 0; i < design.Elements.size(); ++i) {
                // Near, not exact, because adding and removing a fractional shift need not
                // round-trip exactly.
                EXPECT_NEAR(layout.Elements[i]->Left, design.Elements[i]->Left, 1e-9);
                EXPECT_NEAR(layout.Elements[i]->Top, design.Elements[i]->Top, 1e-9);
            }
        }
    }
}

TEST_F(Placement, AccountOffsetsReplaceThePrinterOffsets)
{
    options.SetPrinterOffsetX(7);
    options.SetPrinterOffsetY(7);
    options.SetAccountOffsetY(5);
    placement.ShiftLayout();
    // An account Y offset of 5 replaces both printer offsets of 7, so X falls to 0 instead of
    // keeping 7.
    EXPECT_EQ(Moved("mmPayee"), QPointF(0, 5));
}

TEST_F(Placement, FontFaceGoesToEveryTextElement)
{
    options.SetFontName(QStringLiteral("Liberation Serif"));
    // Only the face changes; every text element keeps its designed height and underline.
    placement.ApplyFontFace();
    for (const auto &element : layout.Elements) {
        if (element->Kind() != ElementKind::Text)
            continue;
        const ReportText &text = static_cast<const ReportText &>(*element);
        const ReportText &before = *design.FindText(element->Name);
        EXPECT_EQ(text.Font.Name, QStringLiteral("Liberation Serif")) << element->Name.toStdString();
        EXPECT_EQ(text.Font.Height, before.Font.Height) << element->Name.toStdString();
        EXPECT_EQ(text.Font.Underline, before.Font.Underline) << element->Name.toStdString();
    }
}
