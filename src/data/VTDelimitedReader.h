#pragma once

#include "common/Error.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// A failure of the delimited-text reader: a setting changed while reading, a record read while
// inactive, a file that does not open or read, or input that breaks the format. The text is the
// one the import shows to the user.
class DelimitedReaderError : public Error
{
public:
    using Error::Error;
};

// One column: its name from the heading record (empty without one) and its text in the current record.
class TDelimitedField
{
public:
    QString HeaderName;
    QString Value;
};

// Told the number of fields once per activation, when the first record has fixed it.
using FieldCountFunction = std::function<void(int fieldCount)>;

// Reads delimited text record by record: separators, quoted fields (with separators, line breaks
// and doubled quotes inside), records ending at CR, LF or CR LF. Activating reads up to the
// first data record; Next moves on; Eof says that no record is current because the input is
// used up. Any error deactivates the reader before it propagates.
//
// Subclasses supply the characters (OpenInput, ReadInput, CloseInput) and must call
// Deactivate in their own destructor, since the input is theirs.
class TDelimitedReader
{
public:
    static constexpr int DefaultBufferSize = 512;

    // bufferSize: characters asked of the input per read; 0 or less means DefaultBufferSize.
    explicit TDelimitedReader(int bufferSize = DefaultBufferSize);
    virtual ~TDelimitedReader();

    TDelimitedReader(const TDelimitedReader &) = delete;
    TDelimitedReader &operator=(const TDelimitedReader &) = delete;

    int BufferSize() const { return int(FBuffer.size()); }

    // Settings: each may be changed only while the reader is inactive.
    bool HeaderPresent() const { return FHeaderPresent; }
    void SetHeaderPresent(bool value);
    char16_t FieldSeparatorCharCode() const { return FFieldSeparatorCharCode; }
    void SetFieldSeparatorCharCode(char16_t value);
    char16_t QuoteCharCode() const { return FQuoteCharCode; }
    void SetQuoteCharCode(char16_t value);
    bool QuotingEnabled() const { return FQuotingEnabled; }
    void SetQuotingEnabled(bool value);
    // On: the first record (heading or data) fixes the number of fields. Off: SetFieldCount does.
    bool FieldCountFromFirstRecord() const { return FFieldCountFromFirstRecord; }
    void SetFieldCountFromFirstRecord(bool value);
    bool SkipEmptyLines() const { return FSkipEmptyLines; }
    void SetSkipEmptyLines(bool value);
    // Characters above 126 count as invalid.
    bool PrintableAsciiOnly() const { return FPrintableAsciiOnly; }
    void SetPrintableAsciiOnly(bool value);
    // Invalid characters are dropped instead of failing.
    bool IgnoreInvalidChars() const { return FIgnoreInvalidChars; }
    void SetIgnoreInvalidChars(bool value);

    void SetFieldCountNotify(FieldCountFunction notify) { FFieldCountNotify = std::move(notify); }

    bool Active() const { return FActive; }
    // True opens the input and reads up to the first data record; false closes it and clears the
    // values. Setting the state the reader is already in does nothing.
    void SetActive(bool value);
    bool Eof() const { return FEof; }
    // Reads the next record, or sets Eof at the end of the input. Needs an active reader.
    void Next();

    int FieldCount() const { return int(FFields.size()); }
    // Replaces the fields by count empty ones; for a reader that does not count the first record.
    void SetFieldCount(int count);
    // Throws DelimitedReaderError for an index outside 0 .. FieldCount() - 1.
    const TDelimitedField &Fields(int index) const;

    // Records completed so far minus one, and fields completed in the current record minus one.
    int RecordIndex() const { return FRecordIndex; }
    int FieldIndex() const { return FFieldIndex; }

protected:
    // Names the reader at the head of its error texts.
    virtual QString ReaderClassName() const { return QStringLiteral("TDelimitedReader"); }
    // Throw DelimitedReaderError with a plain message when the input cannot be opened or read.
    virtual void OpenInput() = 0;
    // Up to maxCount characters into buffer; 0 only at the end of the input.
    virtual qsizetype ReadInput(QChar *buffer, qsizetype maxCount) = 0;
    // Must be safe to call when the input is already closed; must not throw.
    virtual void CloseInput() = 0;

    void Deactivate();
    // Throws the "Operation is not allowed in Active state" error when the reader is active.
    void CheckInactive(const char *change) const;
    // A setting changes only while the reader is inactive.
    template <class T> void SetWhileInactive(T &field, T value, const char *change)
    {
        CheckInactive(change);
        field = value;
    }

private:
    enum class TCharClass
    {
        Char,
        Quote,
        Separator,
        CR,
        LF,
        End
    };
    enum class TReadState
    {
        RecordStart,
        FieldStart,
        Unquoted,
        QuotedField,
        QuoteSeen,
        AfterCR
    };

    void Activate();
    void ReadRecord();
    TCharClass NextChar(QChar &c);
    bool FillBuffer();
    void EndField();
    void EndRecord();
    void EmptyLine();
    void EndOfInput();
    void ClearValues();
    [[noreturn]] void Fail(const QString &message);

    bool FHeaderPresent = false;
    char16_t FFieldSeparatorCharCode = 44;
    char16_t FQuoteCharCode = 34;
    bool FQuotingEnabled = true;
    bool FFieldCountFromFirstRecord = true;
    bool FSkipEmptyLines = false;
    bool FPrintableAsciiOnly = false;
    bool FIgnoreInvalidChars = false;
    FieldCountFunction FFieldCountNotify;

    bool FActive = false;
    bool FEof = false;
    QList<TDelimitedField> FFields;
    int FRecordIndex = -1;
    int FFieldIndex = -1;

    TReadState FState = TReadState::RecordStart;
    bool FCounting = false;
    bool FReadingHeader = false;
    bool FRecordDone = false;
    QString FValue;
    std::vector<QChar> FBuffer;
    qsizetype FBufferPos = 0;
    qsizetype FBufferLength = 0;
};

// Reads a text file: UTF-8, or with byte-order-mark detection UTF-16 LE, UTF-16 BE or UTF-8 as
// the mark at its start says. The mark itself is never part of the text.
class TDelimitedFileReader : public TDelimitedReader
{
public:
    explicit TDelimitedFileReader(int bufferSize = DefaultBufferSize);
    ~TDelimitedFileReader() override;

    // Names the input; only while inactive.
    void SetFile(const QString &fileName, bool detectBom);
    const QString &FileName() const { return FFileName; }
    bool DetectBom() const { return FDetectBom; }

protected:
    QString ReaderClassName() const override { return QStringLiteral("TDelimitedFileReader"); }
    void OpenInput() override;
    qsizetype ReadInput(QChar *buffer, qsizetype maxCount) override;
    void CloseInput() override;

private:
    qint64 ReadBytes(char *data, qint64 maxSize);

    QString FFileName;
    bool FDetectBom = false;
    QFile FFile;
    std::optional<QStringDecoder> FDecoder;
    int FBytesPerChar = 1;
    QByteArray FBytes;
    QString FDecoded;
    qsizetype FDecodedPos = 0;
};
