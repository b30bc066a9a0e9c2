#include "data/Transaction.h"

#include "data/VTDataMain.h"

Transaction::Transaction(TdmMain &main) : FMain(main), FDepth(main.FOpenUnits + 1)
{
    if (Outermost()) {
        FMain.FUnitUndone = false;
        FMain.EnsureTransaction();
    } else {
        Savepoint("SAVEPOINT");
    }
    ++FMain.FOpenUnits;
    FActive = true;
}

Transaction::~Transaction()
{
    if (!FActive)
        return;
    Leave();
    if (!Outermost()) {
        try {
            Savepoint("ROLLBACK TO SAVEPOINT");
            Savepoint("RELEASE SAVEPOINT");
            return;
        } catch (const std::exception &) {
            // Its changes cannot be told apart from the rest any more: all of the transaction
            // goes, and the outer scopes refuse to commit what is left of it.
            FMain.FUnitUndone = true;
        }
    }
    FMain.ibcqueDB().Close();
    FMain.RollbackTransaction();
}

void Transaction::Commit()
{
    Q_ASSERT(FActive);
    if (FMain.FUnitUndone)
        throw DataError(
            DataError::General,
            QStringLiteral("Nothing of this change was saved: a step of it failed and could not be "
                           "undone on its own."));
    if (Outermost())
        FMain.CommitTransaction();
    else
        Savepoint("RELEASE SAVEPOINT");
    Leave();
}

void Transaction::Leave()
{
    --FMain.FOpenUnits;
    FActive = false;
}

void Transaction::Savepoint(const char *command)
{
    FMain.FDatabase.ExecuteImmediate(QStringLiteral("%1 UNIT_%2").arg(QLatin1String(command)).arg(FDepth));
}
