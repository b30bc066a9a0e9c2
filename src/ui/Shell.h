#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// Pages, mail links and folders the program opens with the desktop's default handler; tests
// record them instead.
namespace Shell {

// Opens the address; says so, with the address, when nothing on this system opens it.
void Open(const QUrl &url, QWidget *parent = nullptr);
void SetRecorder(std::function<void(const QUrl &url)> recorder);

// A page of the maker's web site: VANTREL_WEB_URL (or the built-in address) plus the path.
QUrl WebPage(const QString &path);
// The maker's support mailbox: VANTREL_SUPPORT_EMAIL or the built-in address.
QString SupportEmail();

} // namespace Shell
