#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "toolkit/ui/Page.h"

namespace toolkit::ui {

// A page that shows one view tree, laid out to fill the page inside its padding.
class ContentPage : public toolkit::ui::Page {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY ContentChanged)
    Q_CLASSINFO("DefaultProperty", "content")

public:
    explicit ContentPage(QQuickItem* parent = nullptr);
    // Deletes the content while the page is still whole: a view tree's
    // bindings to `page` and `view` would otherwise run once more against a
    // page half torn down.
    ~ContentPage() override;

    QQuickItem* Content() const { return content_; }
    // The page owns its content; content it replaces is deleted.
    void SetContent(QQuickItem* content);

Q_SIGNALS:
    void ContentChanged();

protected:
    void LayoutChildren(const QRectF& bounds) override;

private:
    QPointer<QQuickItem> content_;
};

}  // namespace toolkit::ui
