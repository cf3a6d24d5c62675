#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <array>
#include <functional>

#include "app/controls/DrawnView.h"

namespace brevinkart::controls {

// A framed card in the application's blue with a picture above a line of white text. Its five
// inner elements can be restyled from outside through one callback, the element styler.
//
// Setting the styler calls it at once for each element, in the order of ElementNames, with the
// styler argument of that moment; while the card is not drawn yet (it is drawn when it is first
// polished in a window) the calls wait for the drawing and are made then, once. Setting the
// argument calls nothing; setting no styler calls nothing and drops calls still waiting.
//
// Drawn by InfoCardViewChrome.qml. UI thread.
class InfoCardView : public brevinkart::controls::DrawnView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageFile READ ImageFile WRITE SetImageFile NOTIFY ImageFileChanged)
    Q_PROPERTY(QUrl imageSource READ ImageSource NOTIFY ImageFileChanged)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY TextChanged)

public:
    using ElementStyler = std::function<void(QQuickItem* element, const QVariant& argument)>;

    // The object names of the five elements, in the order the styler gets them.
    static const std::array<QString, 5> ElementNames;
    // The picture a new card shows.
    static QString DefaultImageFile();

    explicit InfoCardView(QQuickItem* parent = nullptr);
    ~InfoCardView() override;

    QVariant StylerArgument() const { return stylerArgument_; }
    void SetStylerArgument(const QVariant& argument) { stylerArgument_ = argument; }
    const ElementStyler& GetElementStyler() const { return styler_; }
    void SetElementStyler(ElementStyler styler);

    // The picture: an icon file name of the application, or a complete address.
    QString ImageFile() const { return imageFile_; }
    void SetImageFile(const QString& file);
    // What the picture is drawn from.
    QUrl ImageSource() const;
    QString Text() const { return text_; }
    void SetText(const QString& text);

    // The element of that name once the card is drawn, else none.
    QQuickItem* Element(const QString& name) const;

Q_SIGNALS:
    void ImageFileChanged();
    void TextChanged();

protected:
    void OnChromeCreated() override;

private:
    void CallStyler();

    QVariant stylerArgument_;
    ElementStyler styler_;
    bool stylerWaiting_ = false;
    QString imageFile_;
    QString text_;
};

}  // namespace brevinkart::controls
