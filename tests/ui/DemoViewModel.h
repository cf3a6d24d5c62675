/*
 * Hands QML pages a heading, a list of rows and an accent colour that are fixed at construction.
 * There are no setters and no change signals, which is what lets the properties be CONSTANT: a
 * binding reads them once and expects no update.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

namespace uigallery {

// What the gallery's pages show: a heading and a few rows.
class DemoViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString headline READ Headline CONSTANT)
    Q_PROPERTY(QStringList rows READ Rows CONSTANT)
    Q_PROPERTY(QColor accent READ Accent CONSTANT)

public:
    DemoViewModel(QString headline, QStringList rows, QColor accent, QObject* parent = nullptr)
        : QObject(parent), headline_(std::move(headline)), rows_(std::move(rows)), accent_(accent) {}

    QString Headline() const { return headline_; }
    QStringList Rows() const { return rows_; }
    QColor Accent() const { return accent_; }

private:
    QString headline_;
    QStringList rows_;
    QColor accent_;
};

}  // namespace uigallery
