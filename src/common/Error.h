#pragma once

#include <QString>
#include <stdexcept>

// How the core reports that it could not do what it was asked: an exception of this family
// whose text is complete and written for the user. The window shows it in a box, vtcheque prints
// it; nothing below them shows anything.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};
