/*
 * Specifies how TDelimitedReader and TDelimitedFileReader split text into records and fields: line
 * ends, quoting, invalid characters, field counts and the exact error text. A table of cases is
 * read through ReadAll at each buffer size, so every rule must hold wherever a refill boundary
 * falls. Further tests cover activation and deactivation, header names, settings refused while
 * active, byte order marks and failed opens or reads. TStringReader overrides the input hooks to
 * count opens, closes and the size of each read, and to make one chosen read fail.
 */
#include "data/VTDelimitedReader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Buffer sizes that make records, quotes and CR LF pairs straddle refills, beside the default.
const int BufferSizes[] = {512, 1, 2, 3, 5};

// Writes bytes to a new numbered file in dir. The static counter keeps names unique across calls,
// so a test can write several inputs without overwriting one it still reads. A failed or short
// write is recorded as a test failure, and the path is returned regardless.
QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    static int number = 0;
    const QString path = dir.filePath(QStringLiteral("input%1.txt").arg(++number));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// What one full read produced: heading names, every record read, and the message of the error that
// stopped reading.
struct TOutcome
{
    QStringList Names;
    QList<QStringList> Records;
    QString Error; // empty when the input was read to its end
};

// Activates the reader and collects every record until Eof, or the error that stopped it.
TOutcome ReadAll(TDelimitedReader &reader)
{
    // Any records read before an error stay in the outcome, so a case can pin both the records
    // that succeeded and the error that followed.
    TOutcome outcome;
    try {
        reader.SetActive(true);
        // Names are taken right after activation, which already reads the first record and fixes
        // FieldCount.
        for (int i = 0; i < reader.FieldCount(); ++i)
            outcome.Names << reader.Fields(i).HeaderName;
        // Values are copied before Next, so the record that activation read is included.
        while (!reader.Eof()) {
            QStringList values;
            for (int i = 0; i < reader.FieldCount(); ++i)
                values << reader.Fields(i).Value;
            outcome.Records << values;
            reader.Next();
        }
        // Reached only on a clean end; after an error the reader has already made itself inactive.
        reader.SetActive(false);
    } catch (const DelimitedReaderError &error) {
        outcome.Error = error.Message();
    }
    return outcome;
}

// The file reader's error text: its class name, the message, and the record and field numbers
// counted from 1, joined by CR characters.
QString FileReaderError(const QString &message, int record, int field)
{
    return QStringLiteral("TDelimitedFileReader: \r%1\rRecord #: %2; Field #: %3 (both start from 1)")
        .arg(message)
        .arg(record)
        .arg(field);
}

QString WrongFormat(int record, int field)
{
    return FileReaderError(QStringLiteral("Wrong format of field value."), record, field);
}

QString WrongCount(int record, int field)
{
    return FileReaderError(QStringLiteral("Wrong number of fields."), record, field);
}

// hex is the character's code as the reader prints it, eight hex digits.
QString Invalid(const char *hex, int record, int field)
{
    return FileReaderError(
        QStringLiteral("Invalid character (HexCode = %1). Input file is invalid.").arg(QLatin1String(hex)),
        record, field);
}

// Per-case reader settings. The defaults are comma, double quote, quoting on, no heading, blank
// lines kept and every invalid character an error; cases change single fields by designated
// initializer.
struct TSettings
{
    char16_t Separator = u',';
    char16_t Quote = u'"';
    bool Quoting = true;
    bool Header = false;
    bool SkipEmpty = false;
    bool PrintableOnly = false;
    bool IgnoreInvalid = false;
};

// One table row: UTF-8 input, the records expected in order, the error expected after them (empty
// for none), and the settings.
struct TCase
{
    const char *Name;
    QByteArray Input; // UTF-8
    QList<QStringList> Records;
    QString Error;
    TSettings Settings = {};
};

// A literal becomes bytes up to its first NUL, which is why the NUL case builds its QByteArray
// with an explicit length of 5.
QByteArray Bytes(const char *text)
{
    return QByteArray(text);
}

// The reader's rules as data: each input with the records it yields, in order, and the error that
// ends it, if any.
const QList<TCase> &Cases()
{
    // clang-format off
    static const QList<TCase> cases = {
        {"LF ends records", Bytes("a,b,c\n1,2,3\n"), {{"a", "b", "c"}, {"1", "2", "3"}}, {}},
        {"CR LF ends records", Bytes("a,b\r\n1,2\r\n"), {{"a", "b"}, {"1", "2"}}, {}},
        {"CR alone ends records", Bytes("a,b\r1,2\r"), {{"a", "b"}, {"1", "2"}}, {}},
        {"last record without a line end", Bytes("a,b\n1,2"), {{"a", "b"}, {"1", "2"}}, {}},
        {"line ends mixed", Bytes("a\r\nb\nc\rd"), {{"a"}, {"b"}, {"c"}, {"d"}}, {}},
        {"trailing separator adds an empty field", Bytes("a,\n1,\r\n2,"),
         {{"a", ""}, {"1", ""}, {"2", ""}}, {}},
        {"separators only", Bytes(",\n,"), {{"", ""}, {"", ""}}, {}},
        {"leading separator", Bytes(",a\r\n,b"), {{"", "a"}, {"", "b"}}, {}},
        {"blanks are kept", Bytes(" a , b \n"), {{" a ", " b "}}, {}},
        {"quoted separator and doubled quote", Bytes("\"a,b\",\"c\"\"d\"\n"), {{"a,b", "c\"d"}}, {}},
        {"line breaks inside quotes", Bytes("\"one\r\ntwo\nthree\rfour\",x\n"),
         {{"one\r\ntwo\nthree\rfour", "x"}}, {}},
        {"quote inside an unquoted field", Bytes("ab\"c,d\"\n"), {{"ab\"c", "d\""}}, {}},
        {"blank before a quote makes it text", Bytes(" \"a\",b"), {{" \"a\"", "b"}}, {}},
        {"empty quoted fields", Bytes("\"\",\"\"\r\n"), {{"", ""}}, {}},
        {"quoted field at the end of input", Bytes("x,\"y\""), {{"x", "y"}}, {}},
        {"quoted fields ended by CR", Bytes("\"a\"\r\"b\"\r"), {{"a"}, {"b"}}, {}},
        {"quoted quote only", Bytes("\"\"\"\""), {{"\""}}, {}},
        {"blank lines are one empty field", Bytes("a\n\nb\r\n\r\nc\r\rd"),
         {{"a"}, {""}, {"b"}, {""}, {"c"}, {""}, {"d"}}, {}},
        {"first line blank", Bytes("\nA\n"), {{""}, {"A"}}, {}},
        {"blank last line of a one-column file", Bytes("a\n\n"), {{"a"}, {""}}, {}},
        {"text beyond ASCII", Bytes("M\xc3\xbcller,\xe2\x82\xb9 5\n"),
         {{QStringLiteral("Müller"), QStringLiteral("₹ 5")}}, {}},
        {"DEL is text unless printable ASCII only", Bytes("a\x7f\n"), {{QStringLiteral("a\x7f")}}, {}},

        {"text after a closing quote", Bytes("\"a\"b,c\n"), {}, WrongFormat(1, 1)},
        {"text after a closing quote in a later field", Bytes("x,y\nx,\"a\"b\n"),
         {{"x", "y"}}, WrongFormat(2, 2)},
        {"quote never closed", Bytes("x\n\"abc\n"), {{"x"}}, WrongFormat(2, 1)},
        {"fewer fields than the first record", Bytes("a,b,c\n1,2\n"), {{"a", "b", "c"}}, WrongCount(2, 3)},
        {"more fields than the first record", Bytes("a,b\n1,2,3\n"), {{"a", "b"}}, WrongCount(2, 3)},
        {"blank line in a two-column file", Bytes("a,b\n\n1,2\n"), {{"a", "b"}}, WrongCount(2, 2)},
        {"trailing separator on a later record", Bytes("a,b\n1,2,\n"), {{"a", "b"}}, WrongCount(2, 3)},
        {"last record short without a line end", Bytes("a,b\n1"), {{"a", "b"}}, WrongCount(2, 2)},
        {"control character", Bytes("ab\001c\n"), {}, Invalid("00000001", 1, 1)},
        {"control character inside quotes", Bytes("a,\"b\x1f\"\n"), {}, Invalid("0000001f", 1, 2)},
        {"tab in a comma-separated file", Bytes("a\tb\n"), {}, Invalid("00000009", 1, 1)},
        {"NUL character", QByteArray("x\ny\0z", 5), {{"x"}}, Invalid("00000000", 2, 1)},

        {"tab separator", Bytes("a\tb,c\n\"x\ty\"\t\"q\"\"\"\n"),
         {{"a", "b,c"}, {"x\ty", "q\""}}, {}, {.Separator = 9}},
        {"quoting off", Bytes("\"a,b\",\"c\"\"d\"\n"),
         {{"\"a", "b\"", "\"c\"\"d\""}}, {}, {.Quoting = false}},
        {"quoting off keeps an open quote", Bytes("\"a\n"), {{"\"a"}}, {}, {.Quoting = false}},
        {"other quote character", Bytes("'a,b','it''s',\"c\"\n"),
         {{"a,b", "it's", "\"c\""}}, {}, {.Quote = u'\''}},
        {"empty lines skipped", Bytes("a\n\n\r\n\r\rb\n\n"), {{"a"}, {"b"}}, {}, {.SkipEmpty = true}},
        {"empty lines skipped in a two-column file", Bytes("\na,b\n\n1,2"),
         {{"a", "b"}, {"1", "2"}}, {}, {.SkipEmpty = true}},
        {"skipped lines are not counted as records", Bytes("a,b\n\n\nc\n"),
         {{"a", "b"}}, WrongCount(2, 2), {.SkipEmpty = true}},
        {"invalid characters ignored", Bytes("a\001b,\"c\002\"\n\003x,y\n"),
         {{"ab", "c"}, {"x", "y"}}, {}, {.IgnoreInvalid = true}},
        {"printable ASCII only", Bytes("caf\xc3\xa9\n"),
         {}, Invalid("000000e9", 1, 1), {.PrintableOnly = true}},
        {"printable ASCII only refuses DEL", Bytes("x,~\x7f\n"),
         {}, Invalid("0000007f", 1, 2), {.PrintableOnly = true}},
        {"printable ASCII only, ignoring the rest", Bytes("caf\xc3\xa9,x\n"),
         {{"caf", "x"}}, {}, {.PrintableOnly = true, .IgnoreInvalid = true}},
        {"invalid character in the second data record", Bytes("Payee\tCity\nA\tX\nB\001\tY\n"),
         {{"A", "X"}}, Invalid("00000001", 3, 1), {.Separator = 9, .Header = true}},
        {"heading fixes the count", Bytes("Payee\tCity\nA\n"),
         {}, WrongCount(2, 2), {.Separator = 9, .Header = true}},
    };
    // clang-format on
    return cases;
}

// Copies every setting onto an inactive reader; the setters throw once the reader is active.
void Apply(TDelimitedReader &reader, const TSettings &settings)
{
    reader.SetFieldSeparatorCharCode(settings.Separator);
    reader.SetQuoteCharCode(settings.Quote);
    reader.SetQuotingEnabled(settings.Quoting);
    reader.SetHeaderPresent(settings.Header);
    reader.SetSkipEmptyLines(settings.SkipEmpty);
    reader.SetPrintableAsciiOnly(settings.PrintableOnly);
    reader.SetIgnoreInvalidChars(settings.IgnoreInvalid);
}

// Reads from text in memory and notes what it was asked for: the base reader with another input.
class TStringReader : public TDelimitedReader
{
public:
    // bufferSize is handed to the base reader, which turns 0 or a negative size into 512.
    TStringReader(const QString &text, int bufferSize) : TDelimitedReader(bufferSize), FText(text) {}
    // Deactivates while the object is still a TStringReader, so closing goes through this class's
    // CloseInput.
    ~TStringReader() override { Deactivate(); }

    // Requests records the maxCount of each read that succeeded.
    QList<qsizetype> Requests;
    int Opened = 0;
    int Closed = 0;
    int FailingRead = -1; // the read, counted from 0, that fails

protected:
    void OpenInput() override
    {
        // Each activation restarts from the first character, as a reopened file would.
        FPos = 0;
        ++Opened;
    }
    qsizetype ReadInput(QChar *buffer, qsizetype maxCount) override
    {
        // Checked before the request is recorded, so Requests.size() is the index of the read now
        // asked for; -1 never matches.
        if (Requests.size() == FailingRead)
            throw DelimitedReaderError(QStringLiteral("device gone"));
        Requests << maxCount;
        // Gives at most maxCount characters and 0 once the text is used up, which the base reader
        // takes as the end of input.
        const qsizetype count = std::min(maxCount, FText.size() - FPos);
        std::copy_n(FText.constData() + FPos, count, buffer);
        FPos += count;
        return count;
    }
    void CloseInput() override { ++Closed; }

private:
    QString FText;
    qsizetype FPos = 0;
};

class DelimitedReaderTest : public ::testing::Test
{
protected:
    // Every test of the fixture writes its inputs into this one temporary folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DelimitedReaderTest, ReadsEveryCaseOfTheTableWithAnyBufferSize)
{
    // Each case is written once and read with a new reader for each buffer size. The reader must
    // be inactive at the end, whether it finished cleanly or threw.
    for (const TCase &c : Cases()) {
        const QString path = WriteFile(dir, c.Input);
        for (const int size : BufferSizes) {
            TDelimitedFileReader reader(size);
            reader.SetFile(path, true);
            Apply(reader, c.Settings);
            const TOutcome outcome = ReadAll(reader);
            EXPECT_EQ(outcome.Records, c.Records) << c.Name << ", buffer " << size;
            EXPECT_EQ(outcome.Error, c.Error)
                << c.Name << ", buffer " << size << ": " << outcome.Error.toStdString();
            EXPECT_FALSE(reader.Active()) << c.Name;
        }
    }
}

TEST_F(DelimitedReaderTest, ErrorTextIsExact)
{
    // A size of 0 gives the default buffer.
    TDelimitedFileReader reader(0);
    reader.SetFile(WriteFile(dir, "Payee\tCity\nA\tX\nB\n"), true);
    reader.SetHeaderPresent(true);
    reader.SetFieldSeparatorCharCode(9);
    reader.SetActive(true);
    try {
        // Activation read the heading and record A. Next meets "B" with one field, so the error is
        // at record 3 (the heading counts) and field 2, the missing one.
        reader.Next();
        FAIL() << "a short record was accepted";
    } catch (const DelimitedReaderError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TDelimitedFileReader: \rWrong number of fields.\rRecord "
                                                  "#: 3; Field #: 2 (both start from 1)"));
        // what() carries the same text as Message(), for handlers that only know std::exception.
        EXPECT_STREQ(
            error.what(),
            "TDelimitedFileReader: \rWrong number of fields.\rRecord #: 3; Field #: 2 (both start from 1)");
    }
}

TEST_F(DelimitedReaderTest, ImportSettingsReadHeadingAndRecords)
{
    // A tab-separated payee file as a spreadsheet writes it, with a quoted tab and doubled quotes.
    const QString path =
        WriteFile(dir, "Payee\tCity\r\nAcme Ltd\tPune\r\n\"Tab\there \"\"Q\"\"\"\tDelhi\r\n\tGoa");
    TDelimitedFileReader reader(512);
    reader.SetFile(path, true);
    reader.SetHeaderPresent(true);
    reader.SetFieldSeparatorCharCode(9);
    reader.SetActive(true);

    ASSERT_FALSE(reader.Eof());
    ASSERT_EQ(reader.FieldCount(), 2);
    EXPECT_EQ(reader.Fields(0).HeaderName, QStringLiteral("Payee"));
    EXPECT_EQ(reader.Fields(1).HeaderName, QStringLiteral("City"));
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("Acme Ltd"));
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("Pune"));
    // Record indices count from 0 with the first line read, the heading included: the heading is 0
    // and "Acme Ltd" is 1.
    EXPECT_EQ(reader.RecordIndex(), 1);

    reader.Next();
    ASSERT_FALSE(reader.Eof());
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("Tab\there \"Q\""));
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("Delhi"));

    reader.Next();
    ASSERT_FALSE(reader.Eof());
    // The last line starts with a tab and has no line end: an empty first field, then Goa.
    EXPECT_EQ(reader.Fields(0).Value, QString());
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("Goa"));

    reader.Next();
    EXPECT_TRUE(reader.Eof());
    EXPECT_TRUE(reader.Active());
    // Names stay for the caller; values are gone with the input.
    EXPECT_EQ(reader.Fields(0).HeaderName, QStringLiteral("Payee"));
    // At Eof the heading names remain readable, while values read as empty.
    EXPECT_EQ(reader.Fields(1).Value, QString());

    // Asking again at the end changes nothing.
    reader.Next();
    EXPECT_TRUE(reader.Eof());
    // The index stays at 3, the last record read, however often Next is called at the end.
    EXPECT_EQ(reader.RecordIndex(), 3);
}

TEST_F(DelimitedReaderTest, HeadingOnlyIsEofWithTheNamesKept)
{
    // Heading with CR LF, with no line end, and with LF: in each case the reader is active, at
    // Eof, and holds two names.
    for (const char *text : {"Payee\tCity\r\n", "Payee\tCity", "Payee\tCity\n"}) {
        TDelimitedFileReader reader;
        reader.SetFile(WriteFile(dir, text), true);
        reader.SetHeaderPresent(true);
        reader.SetFieldSeparatorCharCode(9);
        reader.SetActive(true);
        EXPECT_TRUE(reader.Active()) << text;
        EXPECT_TRUE(reader.Eof()) << text;
        ASSERT_EQ(reader.FieldCount(), 2) << text;
        EXPECT_EQ(reader.Fields(1).HeaderName, QStringLiteral("City")) << text;
    }
}

TEST_F(DelimitedReaderTest, EmptyFileIsEofAtOnce)
{
    // An empty file has no record to count fields from, so the count stays 0 and the notify
    // callback is never called, with or without a heading.
    for (const bool header : {false, true}) {
        int notified = 0;
        TDelimitedFileReader reader;
        reader.SetFile(WriteFile(dir, QByteArray()), true);
        reader.SetHeaderPresent(header);
        reader.SetFieldCountNotify([&](int) { ++notified; });
        reader.SetActive(true);
        EXPECT_TRUE(reader.Active());
        EXPECT_TRUE(reader.Eof());
        EXPECT_EQ(reader.FieldCount(), 0);
        EXPECT_EQ(notified, 0);
        reader.SetActive(false);
        EXPECT_FALSE(reader.Active());
    }
}

// A reused reader must drop the two fields of the earlier file when the next one is empty.
TEST_F(DelimitedReaderTest, EmptyFileLeavesNoFieldsOfAnEarlierFile)
{
    TDelimitedFileReader reader;
    reader.SetHeaderPresent(true);
    reader.SetFile(WriteFile(dir, "Payee,City\nA,B\n"), true);
    reader.SetActive(true);
    ASSERT_EQ(reader.FieldCount(), 2);
    reader.SetActive(false);

    reader.SetFile(WriteFile(dir, QByteArray()), true);
    reader.SetActive(true);
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.FieldCount(), 0);
}

// The callback gets the count once per activation, taken from the first line, heading or not;
// later records are only checked against it.
TEST_F(DelimitedReaderTest, FirstRecordFixesTheCountAndTellsOnce)
{
    const QString path = WriteFile(dir, "a,b,c\n1,2,3\n4,5,6\n");
    for (const bool header : {false, true}) {
        QList<int> counts;
        TDelimitedFileReader reader;
        reader.SetFile(path, true);
        reader.SetHeaderPresent(header);
        reader.SetFieldCountNotify([&](int count) { counts << count; });
        const TOutcome outcome = ReadAll(reader);
        EXPECT_TRUE(outcome.Error.isEmpty()) << outcome.Error.toStdString();
        EXPECT_EQ(outcome.Records.size(), header ? 2 : 3);
        EXPECT_EQ(counts, QList<int>{3});

        // Each activation counts afresh.
        ReadAll(reader);
        // A second activation of the same reader notifies again with the same count.
        EXPECT_EQ(counts, (QList<int>{3, 3}));
    }
}

// With counting from the first record off, SetFieldCount fixes the count in advance and the
// callback never fires.
TEST_F(DelimitedReaderTest, CallerFixesTheCountWhenTheFirstRecordDoesNot)
{
    int notified = 0;
    TDelimitedFileReader reader;
    reader.SetFieldCountFromFirstRecord(false);
    reader.SetFieldCount(2);
    reader.SetFieldCountNotify([&](int) { ++notified; });
    reader.SetHeaderPresent(true);

    reader.SetFile(WriteFile(dir, "Name,City\na,b\nc,d"), true);
    TOutcome outcome = ReadAll(reader);
    EXPECT_EQ(outcome.Names, (QStringList{"Name", "City"}));
    EXPECT_EQ(outcome.Records, (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
    EXPECT_TRUE(outcome.Error.isEmpty());

    // The heading is held to the count too.
    reader.SetFile(WriteFile(dir, "Name,City,Pin\na,b,c\n"), true);
    outcome = ReadAll(reader);
    // The heading is record 1 here, and field 3 is the first past the count of 2.
    EXPECT_EQ(outcome.Error, WrongCount(1, 3));
    EXPECT_EQ(notified, 0);

    // A count of 0 refuses even a one-field record, at record 1, field 1.
    reader.SetFieldCount(0);
    reader.SetFile(WriteFile(dir, "a\n"), true);
    outcome = ReadAll(reader);
    EXPECT_EQ(outcome.Error, WrongCount(1, 1));

    // A negative count throws at once, before any activation.
    EXPECT_THROW(reader.SetFieldCount(-1), DelimitedReaderError);
}

TEST_F(DelimitedReaderTest, SettingsRefusedWhileActive)
{
    TDelimitedFileReader reader;
    const QString path = WriteFile(dir, "a,b\n1,2\n3,4\n");
    reader.SetFile(path, true);
    reader.SetActive(true);

    // Each refused setter must throw a message that names the setter and the Active state.
    const auto refused = [&](const std::function<void()> &change, const char *expected) {
        try {
            change();
            ADD_FAILURE() << expected << " was allowed";
        } catch (const DelimitedReaderError &error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(expected));
        }
    };
    refused([&] { reader.SetFile(QStringLiteral("other.txt"), false); },
            "SetFile: Operation is not allowed in Active state");
    refused([&] { reader.SetHeaderPresent(true); },
            "SetHeaderPresent: Operation is not allowed in Active state");
    refused([&] { reader.SetFieldSeparatorCharCode(9); },
            "SetFieldSeparatorCharCode: Operation is not allowed in Active state");
    refused([&] { reader.SetFieldCount(5); }, "SetFieldCount: Operation is not allowed in Active state");
    refused([&] { reader.SetFieldCountFromFirstRecord(false); },
            "SetFieldCountFromFirstRecord: Operation is not allowed in Active state");
    refused([&] { reader.SetQuoteCharCode(u'\''); },
            "SetQuoteCharCode: Operation is not allowed in Active state");
    refused([&] { reader.SetSkipEmptyLines(true); },
            "SetSkipEmptyLines: Operation is not allowed in Active state");

    // Nothing changed and reading goes on.
    EXPECT_TRUE(reader.Active());
    EXPECT_EQ(reader.FileName(), path);
    EXPECT_FALSE(reader.HeaderPresent());
    EXPECT_EQ(reader.FieldSeparatorCharCode(), u',');
    EXPECT_EQ(reader.FieldCount(), 2);
    // The next record after "a,b" is read as if nothing had been asked: field 1 is "2".
    reader.Next();
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("2"));
}

TEST_F(DelimitedReaderTest, NextRefusedWhileInactive)
{
    TDelimitedFileReader reader;
    try {
        reader.Next();
        FAIL() << "Next read without an active reader";
    } catch (const DelimitedReaderError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Next: Operation is not allowed in Inactive state"));
    }
}

// A short record makes Next throw, deactivate the reader and clear its values, and Next then
// throws again for the inactive state. Reactivating rereads from the first record at index 0.
TEST_F(DelimitedReaderTest, ErrorDeactivatesAndAReopenStartsOver)
{
    TDelimitedFileReader reader;
    reader.SetFile(WriteFile(dir, "a,b\n1,2\n3\n"), true);
    reader.SetActive(true);
    reader.Next();
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("1"));
    EXPECT_THROW(reader.Next(), DelimitedReaderError);
    EXPECT_FALSE(reader.Active());
    EXPECT_EQ(reader.Fields(0).Value, QString());
    EXPECT_THROW(reader.Next(), DelimitedReaderError);

    reader.SetActive(true);
    EXPECT_EQ(reader.RecordIndex(), 0);
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("a"));
}

// Deactivation clears values but keeps heading names. Reactivating starts over at the first data
// record, "A", not at the "B" the reader had reached.
TEST_F(DelimitedReaderTest, DeactivateClearsValuesAndKeepsNames)
{
    TDelimitedFileReader reader;
    reader.SetFile(WriteFile(dir, "Payee\nA\nB\n"), true);
    reader.SetHeaderPresent(true);
    reader.SetActive(true);
    reader.Next();
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("B"));
    reader.SetActive(false);
    EXPECT_FALSE(reader.Active());
    EXPECT_EQ(reader.Fields(0).Value, QString());
    EXPECT_EQ(reader.Fields(0).HeaderName, QStringLiteral("Payee"));

    reader.SetActive(true);
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("A"));
}

// Fields accepts only 0 to FieldCount - 1; an index past either end throws.
TEST_F(DelimitedReaderTest, FieldOutsideTheListIsAnError)
{
    TDelimitedFileReader reader;
    reader.SetFile(WriteFile(dir, "a,b\n"), true);
    reader.SetActive(true);
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("b"));
    EXPECT_THROW(reader.Fields(2), DelimitedReaderError);
    EXPECT_THROW(reader.Fields(-1), DelimitedReaderError);
}

// A missing file and a reader with no file both throw from SetActive and leave it inactive; the
// first message also names the path.
TEST_F(DelimitedReaderTest, FileThatDoesNotOpenLeavesTheReaderInactive)
{
    TDelimitedFileReader reader;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    reader.SetFile(missing, true);
    try {
        reader.SetActive(true);
        FAIL() << "a missing file opened";
    } catch (const DelimitedReaderError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("TDelimitedFileReader: \r"))) << error.what();
        EXPECT_TRUE(error.Message().contains(missing)) << error.what();
    }
    EXPECT_FALSE(reader.Active());

    TDelimitedFileReader unnamed;
    try {
        unnamed.SetActive(true);
        FAIL() << "a reader without a file opened";
    } catch (const DelimitedReaderError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("TDelimitedFileReader: \rNo file to read: SetFile has named none"));
    }
    EXPECT_FALSE(unnamed.Active());
}

// Skipped where that path is absent. A read that fails must be reported as an error, never taken
// for the end of the file.
TEST_F(DelimitedReaderTest, FileThatCannotBeReadIsAnError)
{
    // Opening this file succeeds and reading its start fails (EIO).
    const QString path = QStringLiteral("/proc/self/mem");
    if (!QFile::exists(path))
        GTEST_SKIP() << "no " << path.toStdString();
    TDelimitedFileReader reader;
    reader.SetFile(path, false);
    try {
        reader.SetActive(true);
        FAIL() << "a failed read was taken for the end of the file";
    } catch (const DelimitedReaderError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Cannot read the file"))) << error.what();
    }
    EXPECT_FALSE(reader.Active());
}

// The same heading and three records, with doubled quotes and characters beyond ASCII, are written
// in four encodings. With detection on, each must read the same at every buffer size, so
// multi-byte sequences and UTF-16 pairs must survive a split across refills.
TEST_F(DelimitedReaderTest, ByteOrderMarksChooseTheEncoding)
{
    const QString text = QStringLiteral("Payee\tCity\r\n\"Shree \"\"Ram\"\" Traders\"\tPune\r\n"
                                        "Müller & Söhne\t₹ नगर 😀\r\nA\tB");
    const QList<QStringList> records = {
        {QStringLiteral("Shree \"Ram\" Traders"), QStringLiteral("Pune")},
        {QStringLiteral("Müller & Söhne"), QStringLiteral("₹ नगर 😀")},
        {QStringLiteral("A"), QStringLiteral("B")},
    };
    const struct
    {
        const char *name;
        QByteArray mark;
        QStringConverter::Encoding encoding;
    } files[] = {
        {"UTF-8 without a mark", QByteArray(), QStringConverter::Utf8},
        {"UTF-8", QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8},
        {"UTF-16 LE", QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
    };
    for (const auto &file : files) {
        QStringEncoder encoder(file.encoding, QStringConverter::Flag::Stateless);
        const QByteArray body = encoder(text);
        const QString path = WriteFile(dir, file.mark + body);
        for (const int size : BufferSizes) {
            TDelimitedFileReader reader(size);
            reader.SetFile(path, true);
            reader.SetHeaderPresent(true);
            reader.SetFieldSeparatorCharCode(9);
            const TOutcome outcome = ReadAll(reader);
            EXPECT_EQ(outcome.Error, QString()) << file.name << ", buffer " << size;
            EXPECT_EQ(outcome.Names, (QStringList{"Payee", "City"})) << file.name << ", buffer " << size;
            EXPECT_EQ(outcome.Records, records) << file.name << ", buffer " << size;
        }
    }
}

// A file holding nothing but a byte order mark counts as empty: Eof at once and no fields.
TEST_F(DelimitedReaderTest, MarkOnlyFileIsEmpty)
{
    for (const char *mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        TDelimitedFileReader reader;
        reader.SetFile(WriteFile(dir, mark), true);
        reader.SetHeaderPresent(true);
        reader.SetActive(true);
        EXPECT_TRUE(reader.Eof());
        EXPECT_EQ(reader.FieldCount(), 0);
    }
}

TEST_F(DelimitedReaderTest, WithoutDetectionTheFileIsUtf8)
{
    // A UTF-16 file is not recognised: its zero high bytes are invalid characters.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    const QString utf16 =
        WriteFile(dir, QByteArray("\xFF\xFE") + QByteArray(encoder(QStringLiteral("Payee\r\nA\r\n"))));
    TDelimitedFileReader reader;
    reader.SetFile(utf16, false);
    reader.SetHeaderPresent(true);
    // Read as UTF-8, the zero bytes of the UTF-16 text make the first error character 00000000, at
    // record 1, field 1.
    EXPECT_EQ(ReadAll(reader).Error, Invalid("00000000", 1, 1));

    // With detection on the same file reads.
    reader.SetFile(utf16, true);
    TOutcome outcome = ReadAll(reader);
    EXPECT_EQ(outcome.Names, QStringList{"Payee"});
    EXPECT_EQ(outcome.Records, QList<QStringList>{{"A"}});

    // A UTF-8 mark is the file's own encoding: it never becomes part of the first name.
    reader.SetFile(WriteFile(dir, "\xEF\xBB\xBFPayee\nA\n"), false);
    outcome = ReadAll(reader);
    EXPECT_EQ(outcome.Names, QStringList{"Payee"});
    EXPECT_EQ(outcome.Records, QList<QStringList>{{"A"}});
}

TEST_F(DelimitedReaderTest, ManyRecordsSurviveRefillsAtAnyBoundary)
{
    // Every record written with each field quoted; sizes vary so that line breaks, doubled
    // quotes and multi-byte characters fall on every position of a refill.
    QList<QStringList> records;
    QByteArray input;
    // The pieces cover a doubled quote, both line ends, the tab separator, a comma and characters
    // of three and four UTF-8 bytes.
    const QStringList pieces = {QStringLiteral("a"),  QStringLiteral("\"\""), QStringLiteral("\r\n"),
                                QStringLiteral("\t"), QStringLiteral("₹"),    QStringLiteral("😀"),
                                QStringLiteral(","),  QStringLiteral("\n")};
    for (int r = 0; r < 300; ++r) {
        QStringList values;
        QStringList quoted;
        for (int f = 0; f < 3; ++f) {
            QString raw;
            // Piece counts follow (r * 7 + f * 3) % 11, from 0 to 10. For example, record 1, field
            // 2 has (7 + 6) % 11 = 2 pieces, indices (1 + 2) % 8 = 3 and (3 + 5) % 8 = 0, so its
            // raw text is CR LF then "a".
            for (int k = 0; k < (r * 7 + f * 3) % 11; ++k)
                raw += pieces.at((r + f + k * 5) % pieces.size());
            QString value = raw;
            // The doubled quote is written inside a quoted field; the expected value holds it
            // once.
            value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            values << value;
            quoted << QLatin1Char('"') + raw + QLatin1Char('"');
        }
        records << values;
        // Odd records end with CR LF and even ones with LF, so both line ends land on refill
        // edges.
        input += quoted.join(QLatin1Char('\t')).toUtf8() + (r % 2 ? "\r\n" : "\n");
    }
    const QString path = WriteFile(dir, input);
    for (const int size : {512, 1, 7, 13}) {
        TDelimitedFileReader reader(size);
        reader.SetFile(path, true);
        reader.SetFieldSeparatorCharCode(9);
        const TOutcome outcome = ReadAll(reader);
        EXPECT_EQ(outcome.Error, QString()) << "buffer " << size;
        EXPECT_EQ(outcome.Records, records) << "buffer " << size;
    }
}

// Sizes of 0 and -3 both fall back to 512, and every read asks for exactly the buffer size.
TEST(DelimitedReader, BufferSizeAsksTheInputForThatManyCharacters)
{
    for (const int size : {0, -3}) {
        TStringReader reader(QStringLiteral("a,b\n"), size);
        EXPECT_EQ(reader.BufferSize(), 512);
        reader.SetActive(true);
        ASSERT_FALSE(reader.Requests.isEmpty());
        for (const qsizetype request : reader.Requests)
            EXPECT_EQ(request, 512);
    }

    // Ten characters in reads of four: a record spans two refills, then a read that yields nothing.
    TStringReader reader(QStringLiteral("abcde,fgh\n"), 4);
    EXPECT_EQ(reader.BufferSize(), 4);
    reader.SetActive(true);
    EXPECT_EQ(reader.Fields(0).Value, QStringLiteral("abcde"));
    EXPECT_EQ(reader.Fields(1).Value, QStringLiteral("fgh"));
    // The ten characters arrive as 4 + 4 + 2, so the first record ends in the third read. Next
    // asks a fourth time, gets 0 and reaches Eof.
    EXPECT_EQ(reader.Requests, (QList<qsizetype>{4, 4, 4}));
    reader.Next();
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.Requests, (QList<qsizetype>{4, 4, 4, 4}));
    EXPECT_EQ(reader.Opened, 1);
    EXPECT_GE(reader.Closed, 1);
}

TEST(DelimitedReader, BaseReaderNamesItselfInErrors)
{
    // The base class puts TDelimitedReader in its error prefix, where the file reader puts
    // TDelimitedFileReader.
    TStringReader reader(QStringLiteral("\"a\"x"), 0);
    try {
        reader.SetActive(true);
        FAIL() << "text after a closing quote was accepted";
    } catch (const DelimitedReaderError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TDelimitedReader: \rWrong format of field value.\r"
                                                  "Record #: 1; Field #: 1 (both start from 1)"));
    }
    EXPECT_FALSE(reader.Active());
}

TEST(DelimitedReader, FailedReadIsAnErrorNotTheEnd)
{
    // The first record fills the first read; the second read fails inside the second record.
    TStringReader reader(QStringLiteral("ab,c\nd,e\n"), 5);
    // Read 0 brings "ab,c\n", five characters, during activation. Read 1, asked for by Next,
    // fails; it is reported against record 2, field 1, and leaves the reader inactive but not at
    // Eof.
    reader.FailingRead = 1;
    reader.SetActive(true);
    try {
        reader.Next();
        FAIL() << "a failed read ended the input quietly";
    } catch (const DelimitedReaderError &error) {
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("TDelimitedReader: \rdevice gone\rRecord #: 2; Field #: 1 (both start from 1)"));
    }
    EXPECT_FALSE(reader.Active());
    EXPECT_FALSE(reader.Eof());
}

TEST(DelimitedReader, DefaultsAreCommaDoubleQuoteAndCounting)
{
    TStringReader reader(QString(), 0);
    EXPECT_FALSE(reader.HeaderPresent());
    // 44 and 34 are the character codes of comma and double quote.
    EXPECT_EQ(reader.FieldSeparatorCharCode(), 44);
    EXPECT_EQ(reader.QuoteCharCode(), 34);
    EXPECT_TRUE(reader.QuotingEnabled());
    EXPECT_TRUE(reader.FieldCountFromFirstRecord());
    EXPECT_FALSE(reader.SkipEmptyLines());
    EXPECT_FALSE(reader.PrintableAsciiOnly());
    EXPECT_FALSE(reader.IgnoreInvalidChars());
    EXPECT_FALSE(reader.Active());
}
