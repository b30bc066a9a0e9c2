#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// Writes what the widget shows now to screenshots/<name>.png beside the test program, for a person
// to look at, and returns the image so that the test can check what a user would see on it.
inline QImage SaveScreenshot(QWidget &widget, const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    return image;
}
