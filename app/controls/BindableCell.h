#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>

#include "app/controls/ViewCell.h"

namespace brevinkart::controls {

// A list cell that hosts one view and carries five values for it to bind: three texts, a date
// and a number. It builds no view of its own.
class BindableCell : public brevinkart::controls::ViewCell {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString firstText READ FirstText WRITE SetFirstText NOTIFY FirstTextChanged)
    Q_PROPERTY(QString secondText READ SecondText WRITE SetSecondText NOTIFY SecondTextChanged)
    Q_PROPERTY(QString thirdText READ ThirdText WRITE SetThirdText NOTIFY ThirdTextChanged)
    Q_PROPERTY(QDateTime date READ Date WRITE SetDate NOTIFY DateChanged)
    Q_PROPERTY(int number READ Number WRITE SetNumber NOTIFY NumberChanged)

public:
    // The date of every cell that is given none.
    static const QDateTime& DefaultDate();

    explicit BindableCell(QQuickItem* parent = nullptr);

    QString FirstText() const { return firstText_; }
    void SetFirstText(const QString& value);
    QString SecondText() const { return secondText_; }
    void SetSecondText(const QString& value);
    QString ThirdText() const { return thirdText_; }
    void SetThirdText(const QString& value);
    QDateTime Date() const { return date_; }
    void SetDate(const QDateTime& value);
    int Number() const { return number_; }
    void SetNumber(int value);

Q_SIGNALS:
    void FirstTextChanged();
    void SecondTextChanged();
    void ThirdTextChanged();
    void DateChanged();
    void NumberChanged();

private:
    QString firstText_ = QStringLiteral("");
    QString secondText_ = QStringLiteral("");
    QString thirdText_ = QStringLiteral("");
    QDateTime date_;
    int number_ = 0;
};

}  // namespace brevinkart::controls
