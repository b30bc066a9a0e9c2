#pragma once

#include "data/AccountList.h"
#include "data/Transaction.h"
#include "data/VTDataListBase.h"
#include "data/VTDataMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <functional>
#include <thread>

// A data folder of its own for one test, named by VANTREL_DATA_DIR while the test runs.
class TempDataFolder
{
public:
    TempDataFolder() { qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path())); }
    ~TempDataFolder() { qunsetenv("VANTREL_DATA_DIR"); }
    QString File() const { return dir.filePath(QStringLiteral("DB.VTDB")); }
    QString Path() const { return dir.path(); }
    // Writes a file of that name into the folder; its path.
    QString WriteFile(const QString &name, const QByteArray &content) const
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

private:
    QTemporaryDir dir;
};

// Keeps what the progress window would have shown.
class RecordingProgress : public ProgressSink
{
public:
    void ShowProgress(int steps, const QString &message) override
    {
        Steps = steps;
        Message = message;
        ++Shown;
    }
    void StepProgress() override { ++Stepped; }
    void CloseProgress() override { ++Closed; }

    int Steps = 0, Shown = 0, Stepped = 0, Closed = 0;
    QString Message;
};

// Keeps the messages the data store gives the user.
class RecordingMessages : public DataMessages
{
public:
    void ShowMessage(const QString &text) override { Messages.append(text); }
    QStringList Messages;
};

// A file as an older program left it: the catalogue run up to that version, that version stored,
// and the rows that fill adds.
inline void BuildFileAtVersion(const QString &file, int version,
                               const std::function<void(TdmMain &)> &fill = {})
{
    TdmMain main;
    for (const SchemaScript &script : SchemaCatalogue())
        if (script.Version <= version)
            main.AddScript(script.Version, script.SQL);
    main.CreateDatabase(file);
    {
        Transaction unit(main);
        main.ibcqueDB().SetSQL(QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = :V WHERE CCS_ENUM = 1"));
        main.ibcqueDB().SetParam(QStringLiteral("V"), QString::number(version));
        main.ibcqueDB().Execute();
        unit.Commit();
    }
    if (fill)
        fill(main);
}

// The message of the Error that work throws; "<not refused>" when it throws none.
inline QString Refusal(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &e) {
        return e.Message();
    }
    return QStringLiteral("<not refused>");
}

// Lists the account SB-1 "Savings" at State Bank of India with one cheque book of these leaves;
// its ID.
inline int64_t AddSavingsAccount(TdmMain &main, const QString &firstLeaf, const QString &lastLeaf)
{
    AccountList accounts(main);
    Account savings;
    savings.Number = QStringLiteral("SB-1");
    savings.Name = QStringLiteral("Savings");
    savings.BankId = 10;
    const int64_t id = accounts.Add(savings);
    accounts.AddBook({0, id, firstLeaf, lastLeaf, QDate(2025, 4, 1)});
    return id;
}

// Runs one statement on the open file and commits.
inline void Exec(TdmMain &main, const QString &sql)
{
    Transaction unit(main);
    main.ibcqueDB().SetSQL(sql);
    main.ibcqueDB().Execute();
    unit.Commit();
}

// The rows of a select, each as a list of values.
inline QList<QVariantList> Rows(TdmMain &main, const QString &sql)
{
    Transaction unit(main);
    FbStatement &query = main.ibcqueDB();
    query.SetSQL(sql);
    query.Open();
    QList<QVariantList> rows;
    while (query.Next()) {
        QVariantList row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.append(query.Field(i));
        rows.append(row);
    }
    query.Close();
    unit.Commit();
    return rows;
}

// Another program's change of the data file: made at once, committed half a second later by a
// thread of its own, so that this program meets it uncommitted and then committed.
class LateCommit
{
public:
    explicit LateCommit(const QString &sql)
    {
        other.DataModuleCreate();
        other.EnsureTransaction();
        other.ibcqueDB().SetSQL(sql);
        Changed = other.ibcqueDB().Execute();
        committer = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            other.CommitTransaction();
        });
    }
    ~LateCommit() { committer.join(); }

    int64_t Changed = 0; // rows the change changed

private:
    TdmMain other;
    std::thread committer;
};
