/*
 * Parses delimited text one record at a time with a character state machine: ReadRecord pulls
 * classified characters from NextChar, which refills a buffer through the subclass's ReadInput.
 * EndField stores each value by position, and EndRecord checks the field count and ends the
 * record. Activate resets the state, opens the input and reads the heading and first data record,
 * and Next reads one more. Every format or input error goes through Fail, which deactivates the
 * reader and throws with the record and field numbers. TDelimitedFileReader supplies characters
 * from a file, choosing UTF-8 or UTF-16 from a byte-order mark and decoding in pieces.
 */
#include "data/VTDelimitedReader.h"

#include <algorithm>

namespace {

constexpr char16_t CarriageReturn = 13;
constexpr char16_t LineFeed = 10;

// The message text names the state the reader is in, and change is the setting or call that was
// refused.
QString NotAllowed(const char *change, bool active)
{
    return QStringLiteral("%1: Operation is not allowed in %2 state")
        .arg(QLatin1String(change), active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
}

} // namespace

// A zero or negative size falls back to DefaultBufferSize, so the buffer is never empty and a
// refill always asks for at least one character.
TDelimitedReader::TDelimitedReader(int bufferSize) : FBuffer(bufferSize > 0 ? bufferSize : DefaultBufferSize)
{
}

// The input belongs to the subclass, which has closed it in its own destructor by now.
TDelimitedReader::~TDelimitedReader() = default;

void TDelimitedReader::CheckInactive(const char *change) const
{
    if (FActive)
        throw DelimitedReaderError(NotAllowed(change, true));
}

void TDelimitedReader::SetHeaderPresent(bool value)
{
    SetWhileInactive(FHeaderPresent, value, "SetHeaderPresent");
}

void TDelimitedReader::SetFieldSeparatorCharCode(char16_t value)
{
    SetWhileInactive(FFieldSeparatorCharCode, value, "SetFieldSeparatorCharCode");
}

void TDelimitedReader::SetQuoteCharCode(char16_t value)
{
    SetWhileInactive(FQuoteCharCode, value, "SetQuoteCharCode");
}

void TDelimitedReader::SetQuotingEnabled(bool value)
{
    SetWhileInactive(FQuotingEnabled, value, "SetQuotingEnabled");
}

void TDelimitedReader::SetFieldCountFromFirstRecord(bool value)
{
    SetWhileInactive(FFieldCountFromFirstRecord, value, "SetFieldCountFromFirstRecord");
}

void TDelimitedReader::SetSkipEmptyLines(bool value)
{
    SetWhileInactive(FSkipEmptyLines, value, "SetSkipEmptyLines");
}

void TDelimitedReader::SetPrintableAsciiOnly(bool value)
{
    SetWhileInactive(FPrintableAsciiOnly, value, "SetPrintableAsciiOnly");
}

void TDelimitedReader::SetIgnoreInvalidChars(bool value)
{
    SetWhileInactive(FIgnoreInvalidChars, value, "SetIgnoreInvalidChars");
}

void TDelimitedReader::SetFieldCount(int count)
{
    CheckInactive("SetFieldCount");
    if (count < 0)
        throw DelimitedReaderError(QStringLiteral("SetFieldCount: %1 is not a number of fields").arg(count));
    // Any heading names of an earlier input are dropped with the old fields.
    FFields = QList<TDelimitedField>(count);
}

const TDelimitedField &TDelimitedReader::Fields(int index) const
{
    if (index < 0 || index >= FFields.size())
        throw DelimitedReaderError(
            QStringLiteral("Field index %1 is out of range (%2 fields)").arg(index).arg(FFields.size()));
    return FFields.at(index);
}

void TDelimitedReader::SetActive(bool value)
{
    if (value == FActive)
        return;
    if (value)
        Activate();
    else
        Deactivate();
}

void TDelimitedReader::Activate()
{
    FState = TReadState::RecordStart;
    FRecordIndex = -1;
    FFieldIndex = -1;
    FValue.clear();
    FEof = false;
    FBufferPos = 0;
    FBufferLength = 0;
    FReadingHeader = false;
    // Counting is fixed for this activation, so changing the setting later cannot take effect
    // mid-read.
    FCounting = FFieldCountFromFirstRecord;
    // Cleared before anything is read, so that an empty input leaves no names of an earlier one.
    if (FCounting)
        FFields.clear();

    // OpenInput may fail after the file has opened (a failed read of the first bytes), so
    // CloseInput runs here; FActive is still false, so Deactivate would not close it.
    try {
        OpenInput();
    } catch (const DelimitedReaderError &error) {
        CloseInput();
        throw DelimitedReaderError(ReaderClassName() + QStringLiteral(": \r") + error.Message());
    }
    // The reader is marked active before any reading, so a Fail during the first records
    // deactivates it and closes the input.
    FActive = true;

    // An input with no characters at all reaches Eof without any record, and counting leaves no
    // fields.
    if (!FillBuffer()) {
        EndOfInput();
        return;
    }
    if (FHeaderPresent) {
        FReadingHeader = true;
        // With FReadingHeader set, EndField writes the first record into HeaderName instead of
        // Value.
        ReadRecord();
        FReadingHeader = false;
    }
    // A heading with nothing after it ends the input here: the data read meets End at record start
    // and sets Eof.
    if (!FEof)
        ReadRecord();
}

void TDelimitedReader::Deactivate()
{
    if (!FActive)
        return;
    // FActive is cleared before CloseInput so the reader counts as inactive whatever follows.
    // ClearValues keeps the heading names.
    FActive = false;
    CloseInput();
    ClearValues();
    FValue.clear();
}

void TDelimitedReader::Next()
{
    if (!FActive)
        throw DelimitedReaderError(NotAllowed("Next", false));
    // The input is closed once used up; there is nothing more to read.
    if (FEof)
        return;
    ReadRecord();
}

void TDelimitedReader::ReadRecord()
{
    FRecordDone = false;
    // The loop ends when EndRecord sets FRecordDone or EndOfInput sets FEof, so one call yields at
    // most one record.
    while (!FRecordDone && !FEof) {
        QChar c;
        const TCharClass kind = NextChar(c);
        switch (FState) {
        case TReadState::RecordStart:
        case TReadState::AfterCR:
            switch (kind) {
            case TCharClass::Char:
                FValue.append(c);
                FState = TReadState::Unquoted;
                break;
            case TCharClass::Quote:
                FState = TReadState::QuotedField;
                break;
            case TCharClass::Separator:
                EndField();
                FState = TReadState::FieldStart;
                break;
            case TCharClass::CR:
                // A CR at record start is an empty line, and AfterCR remembers it so that an LF
                // straight after it does not count a second one.
                EmptyLine();
                FState = TReadState::AfterCR;
                break;
            // Example "a\r\nb": the CR ends record "a" and leaves AfterCR; the next call meets the
            // LF in AfterCR and only returns to RecordStart.
            case TCharClass::LF:
                // LF right after CR completes the line break that CR began.
                if (FState == TReadState::RecordStart)
                    EmptyLine();
                FState = TReadState::RecordStart;
                break;
            case TCharClass::End:
                // End at record start means the last line ended with a line break, so no empty
                // final record is produced.
                EndOfInput();
                FState = TReadState::RecordStart;
                break;
            }
            break;

        case TReadState::FieldStart:
        case TReadState::Unquoted:
        case TReadState::QuoteSeen:
            switch (kind) {
            case TCharClass::Char:
                if (FState == TReadState::QuoteSeen)
                    Fail(QStringLiteral("Wrong format of field value."));
                FValue.append(c);
                FState = TReadState::Unquoted;
                break;
            case TCharClass::Quote:
                if (FState == TReadState::FieldStart) {
                    FState = TReadState::QuotedField;
                } else {
                    // A doubled quote in a quoted field, or a quote inside an unquoted one.
                    FValue.append(c);
                    if (FState == TReadState::QuoteSeen)
                        FState = TReadState::QuotedField;
                }
                break;
            case TCharClass::Separator:
                EndField();
                FState = TReadState::FieldStart;
                break;
            case TCharClass::CR:
                EndField();
                EndRecord();
                FState = TReadState::AfterCR;
                break;
            case TCharClass::LF:
            case TCharClass::End:
                // Input that ends without a line break still completes its last record; the next
                // call then meets End at record start and sets Eof.
                EndField();
                EndRecord();
                FState = TReadState::RecordStart;
                break;
            }
            break;

        case TReadState::QuotedField:
            switch (kind) {
            case TCharClass::Quote:
                FState = TReadState::QuoteSeen;
                break;
            case TCharClass::End:
                // An unclosed quote at the end of input is a format error. Fail does not return,
                // so it never falls through to the append.
                Fail(QStringLiteral("Wrong format of field value."));
            default:
                // Inside quotes separators, CR and LF are plain text, which lets a field span
                // lines.
                FValue.append(c);
                break;
            }
            break;
        }
    }
}

TDelimitedReader::TCharClass TDelimitedReader::NextChar(QChar &c)
{
    for (;;) {
        if (FBufferPos >= FBufferLength && !FillBuffer())
            return TCharClass::End;
        c = FBuffer[FBufferPos++];
        const char16_t code = c.unicode();
        // CR and LF are tested before the separator and quote, so neither can take over a line
        // break code.
        if (code == CarriageReturn)
            return TCharClass::CR;
        if (code == LineFeed)
            return TCharClass::LF;
        if (code == FFieldSeparatorCharCode)
            return TCharClass::Separator;
        if (code == FQuoteCharCode)
            return FQuotingEnabled ? TCharClass::Quote : TCharClass::Char;
        if (code >= 32 && (!FPrintableAsciiOnly || code <= 126))
            return TCharClass::Char;
        // Any other code below 32 is invalid here, such as a tab when the separator is a comma,
        // and so is any code above 126 with PrintableAsciiOnly. Ignored characters loop on to the
        // next character.
        if (!FIgnoreInvalidChars)
            Fail(QString::asprintf("Invalid character (HexCode = %.8x). Input file is invalid.",
                                   unsigned(code)));
    }
}

bool TDelimitedReader::FillBuffer()
{
    qsizetype count = 0;
    try {
        count = ReadInput(FBuffer.data(), qsizetype(FBuffer.size()));
    } catch (const DelimitedReaderError &error) {
        // A failed read is not the end of the input: the rest of the file would be lost unseen.
        Fail(error.Message());
    }
    // Position and length are reset even for an empty read, so a later NextChar calls FillBuffer
    // again instead of reusing old characters.
    FBufferPos = 0;
    FBufferLength = count;
    return count > 0;
}

void TDelimitedReader::EndField()
{
    // While counting, a slot is added before the check, so the first record can have any number of
    // fields.
    if (FCounting)
        FFields.append(TDelimitedField());
    // Without counting the field count is fixed: with 2 fields and FFieldIndex at 1, a third field
    // fails here.
    if (FFieldIndex >= FFields.size() - 1)
        Fail(QStringLiteral("Wrong number of fields."));
    ++FFieldIndex;
    TDelimitedField &field = FFields[FFieldIndex];
    (FReadingHeader ? field.HeaderName : field.Value) = FValue;
    FValue.clear();
}

void TDelimitedReader::EndRecord()
{
    // A record must fill every field: with 3 fields a record of 2 ends with FFieldIndex 1, and 1 +
    // 1 != 3 fails.
    if (FFieldIndex + 1 != FFields.size())
        Fail(QStringLiteral("Wrong number of fields."));
    ++FRecordIndex;
    FFieldIndex = -1;
    FRecordDone = true;
    if (FCounting) {
        FCounting = false;
        // Counting stops after the first record, heading or data, so the callback fires once per
        // activation.
        if (FFieldCountNotify)
            FFieldCountNotify(FieldCount());
    }
}

void TDelimitedReader::EmptyLine()
{
    if (FSkipEmptyLines)
        return;
    // Kept, an empty line is a record with one empty field, so it only passes when there is
    // exactly one field, or when it is the first line counted.
    EndField();
    EndRecord();
}

void TDelimitedReader::EndOfInput()
{
    FEof = true;
    // The input is closed at once and the values cleared, while heading names and FRecordIndex are
    // left as they were.
    CloseInput();
    ClearValues();
}

void TDelimitedReader::ClearValues()
{
    for (TDelimitedField &field : FFields)
        field.Value.clear();
}

void TDelimitedReader::Fail(const QString &message)
{
    // Numbers count from 1: the record being read and the field being read in it.
    const QString text = ReaderClassName() + QStringLiteral(": \r") + message +
                         QStringLiteral("\rRecord #: ") + QString::number(FRecordIndex + 2) +
                         QStringLiteral("; Field #: ") + QString::number(FFieldIndex + 2) +
                         QStringLiteral(" (both start from 1)");
    Deactivate();
    throw DelimitedReaderError(text);
}

TDelimitedFileReader::TDelimitedFileReader(int bufferSize) : TDelimitedReader(bufferSize) {}

// Deactivate runs here because the base destructor would call only the base class's CloseInput.
TDelimitedFileReader::~TDelimitedFileReader()
{
    Deactivate();
}

void TDelimitedFileReader::SetFile(const QString &fileName, bool detectBom)
{
    CheckInactive("SetFile");
    FFileName = fileName;
    FDetectBom = detectBom;
}

qint64 TDelimitedFileReader::ReadBytes(char *data, qint64 maxSize)
{
    const qint64 count = FFile.read(data, maxSize);
    // QFile::read returns -1 on error and 0 at the end, so only a negative count is an error.
    if (count < 0)
        throw DelimitedReaderError(
            QStringLiteral("Cannot read the file \"%1\": %2").arg(FFileName, FFile.errorString()));
    return count;
}

void TDelimitedFileReader::OpenInput()
{
    if (FFileName.isEmpty())
        throw DelimitedReaderError(QStringLiteral("No file to read: SetFile has named none"));
    FFile.setFileName(FFileName);
    if (!FFile.open(QIODevice::ReadOnly))
        throw DelimitedReaderError(
            QStringLiteral("Cannot open the file \"%1\": %2").arg(FFileName, FFile.errorString()));

    char head[3];
    qint64 headSize = 0;
    // read may return fewer bytes than asked, so this loops until 3 bytes are in or the file ends;
    // a file shorter than 3 bytes leaves headSize below 3.
    while (headSize < qint64(sizeof head)) {
        const qint64 count = ReadBytes(head + headSize, qint64(sizeof head) - headSize);
        if (count == 0)
            break;
        headSize += count;
    }
    const QByteArrayView start(head, headSize);

    // A UTF-8 mark is skipped even without detection: the text is UTF-8 then, and the mark would
    // otherwise end up glued to the first field's name.
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype markSize = 0;
    // A UTF-8 mark is removed whatever detectBom says; a UTF-16 mark only counts with detection,
    // and otherwise its bytes are decoded as UTF-8.
    if (start.startsWith("\xEF\xBB\xBF")) {
        markSize = 3;
    } else if (FDetectBom && start.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        markSize = 2;
    } else if (FDetectBom && start.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        markSize = 2;
    }
    // The mark is gone already; any later U+FEFF is text.
    FDecoder.emplace(encoding, QStringConverter::Flag::ConvertInitialBom);
    // ReadInput asks for maxCount characters times this many bytes, so a UTF-16 read fills about
    // one buffer.
    FBytesPerChar = encoding == QStringConverter::Utf8 ? 1 : 2;
    // The bytes after the mark that were read to look for it are decoded now, so none of them are
    // lost.
    FDecoded = FDecoder->decode(start.sliced(markSize));
    FDecodedPos = 0;
}

qsizetype TDelimitedFileReader::ReadInput(QChar *buffer, qsizetype maxCount)
{
    // A read that ends inside a multi-byte character decodes to nothing; that is not the end of
    // the input, so read on until a character comes out or the file is used up.
    while (FDecodedPos >= FDecoded.size()) {
        // After the end of the file the decoder is reset, so every later call returns 0 here.
        if (!FFile.isOpen() || !FDecoder)
            return 0;
        FBytes.resize(maxCount * FBytesPerChar);
        const qint64 count = ReadBytes(FBytes.data(), FBytes.size());
        if (count == 0) {
            // A character cut off by the end of the file would vanish without a trace: one more
            // plain byte makes the decoder give it up as U+FFFD, which the reader passes on.
            const QString rest = FBytesPerChar == 1 ? FDecoder->decode(QByteArrayView(" ", 1)) : QString();
            FDecoder.reset();
            if (!rest.contains(QChar::ReplacementCharacter))
                return 0;
            FDecoded = QString(QChar::ReplacementCharacter);
            FDecodedPos = 0;
            continue;
        }
        FDecoded = FDecoder->decode(QByteArrayView(FBytes.constData(), count));
        FDecodedPos = 0;
    }
    // Decoded text beyond maxCount stays in FDecoded for the next call.
    const qsizetype count = std::min(maxCount, FDecoded.size() - FDecodedPos);
    std::copy_n(FDecoded.constData() + FDecodedPos, count, buffer);
    FDecodedPos += count;
    return count;
}

void TDelimitedFileReader::CloseInput()
{
    // Every member is reset without checks, so this also works when nothing is open, as the base
    // class needs.
    FFile.close();
    FDecoder.reset();
    FDecoded.clear();
    FDecodedPos = 0;
}
