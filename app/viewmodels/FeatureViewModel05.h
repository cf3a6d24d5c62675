#pragma once

#include <QString>
#include <QStringList>

#include "app/viewmodels/BaseViewModel.h"

namespace brevinkart {

// The image gallery's state: the image addresses (one page each), the title the opener gives it
// and the image shown. Made by the gallery page itself. UI thread.
class FeatureViewModel05 : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the gallery page makes its own view model")
    Q_PROPERTY(QStringList images READ Images CONSTANT)
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY TitleChanged)

public:
    explicit FeatureViewModel05(QObject* parent = nullptr);

    // Filled by the page before it builds one image page per address; later changes build nothing.
    QStringList Images() const { return images_; }
    void SetImages(const QStringList& images) { images_ = images; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { SetProperty(title_, title, &FeatureViewModel05::TitleChanged); }
    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }

Q_SIGNALS:
    void TitleChanged();

private:
    QStringList images_;
    QString title_;
    int currentIndex_ = 0;
};

}  // namespace brevinkart
