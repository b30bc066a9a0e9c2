#pragma once

class TdmMain;

// One unit of work on the connection of TdmMain. It starts a transaction (or takes over one
// that is active without a scope), Commit makes its changes last, and a scope that ends without
// Commit, because an exception passed through it, rolls everything of it back.
//
// Scopes nest. One begun while another is active joins that transaction under a savepoint of its
// own: its Commit keeps its changes for the outer scope, and ending without Commit undoes its own
// changes only, so the outer scope may catch the error and go on. Only the outermost scope
// commits to the file. A scope is active until its Commit or its end, whichever comes first.
class Transaction
{
public:
    explicit Transaction(TdmMain &main);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void Commit();

private:
    bool Outermost() const { return FDepth == 1; }
    void Savepoint(const char *command);
    void Leave();

    TdmMain &FMain;
    int FDepth;
    bool FActive = false;
};
