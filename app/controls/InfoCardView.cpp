/*
 * Gives a picture-and-text card its image address and lets a callback restyle its drawn elements.
 * A styler set before the chrome exists is remembered by stylerWaiting_ and run from
 * OnChromeCreated; one set later runs at once. Both routes meet in CallStyler, which looks the
 * elements up by object name.
 */
#include "app/controls/InfoCardView.h"

#include "app/shell/IconFiles.h"
#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

const std::array<QString, 5> InfoCardView::ElementNames{QStringLiteral("ImageBox"), QStringLiteral("CardImage"),
                                                        QStringLiteral("TextBox"), QStringLiteral("CardLabel"),
                                                        QStringLiteral("TextFrame")};

QString InfoCardView::DefaultImageFile() { return IconFiles::AppLogo; }

InfoCardView::InfoCardView(QQuickItem* parent)
    : DrawnView(QStringLiteral("InfoCardViewChrome.qml"), parent), imageFile_(DefaultImageFile()) {}

// Removes the drawing while the members it reads still exist.
InfoCardView::~InfoCardView() { DeleteChrome(); }

void InfoCardView::SetElementStyler(ElementStyler styler) {
    styler_ = std::move(styler);
    stylerWaiting_ = false;
    if (!styler_) return;
    if (Chrome())
        CallStyler();
    else
        stylerWaiting_ = true;
}

void InfoCardView::OnChromeCreated() {
    if (!stylerWaiting_) return;
    stylerWaiting_ = false;
    if (styler_) CallStyler();
}

void InfoCardView::CallStyler() {
    // A copy: the styler may set another styler while it runs.
    const ElementStyler styler = styler_;
    // Copied as well, so all five calls get the same argument even if the styler changes it.
    const QVariant argument = stylerArgument_;
    for (const QString& name : ElementNames) styler(Element(name), argument);
}

void InfoCardView::SetImageFile(const QString& file) {
    toolkit::SetProperty(this, imageFile_, file, &InfoCardView::ImageFileChanged);
}

QUrl InfoCardView::ImageSource() const {
    if (imageFile_.isEmpty()) return {};
    const QUrl address(imageFile_);
    // A plain name such as photo.png has no scheme and is looked up as an icon; text starting with
    // https: is used unchanged.
    return address.scheme().isEmpty() ? IconFiles::Url(imageFile_) : address;
}

void InfoCardView::SetText(const QString& text) { toolkit::SetProperty(this, text_, text, &InfoCardView::TextChanged); }

QQuickItem* InfoCardView::Element(const QString& name) const {
    QQuickItem* chrome = Chrome();
    if (!chrome) return nullptr;
    // findChild searches descendants only, so the root is compared separately.
    if (chrome->objectName() == name) return chrome;
    return chrome->findChild<QQuickItem*>(name);
}

}  // namespace brevinkart::controls
