#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

// The window's control of that name and kind, as a user would reach it: by the name the form
// gives it. A missing one fails the test (GoogleTest reports the exception) instead of crashing it.
template <typename T> T &Child(const QObject &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(std::string("no control named ") + name + " of the expected kind");
    return *child;
}
