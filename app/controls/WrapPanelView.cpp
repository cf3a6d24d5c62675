/*
 * Breaks a collection of views into rows by measured text width and places them by their real
 * sizes. A change of the collection runs Rebuild, which measures each label, stores the row
 * indices in rows_ and calls Layout. A later size change of a view only requests a polish, which
 * repeats Layout with the same rows. Indices in rows_ refer to positions in items_, so the two
 * have to match whenever Layout runs.
 */
#include "app/controls/WrapPanelView.h"

#include <QFont>
#include <QJSEngine>
#include <algorithm>
#include <stdexcept>

#include "core/services/ServiceResolver.h"
#include "core/services/TextMeasurer.h"
#include "toolkit/ui/Application.h"

namespace brevinkart::controls {

namespace {

// Compared by class name because QQuickText is a private Qt class.
bool IsLabel(const QQuickItem* item) { return item && item->inherits("QQuickText"); }

bool IsLayout(const QQuickItem* item) {
    return item->inherits("QQuickBasePositioner") || item->inherits("QQuickLayout");
}

// The label whose text measures a view.
const QQuickItem& LabelOf(const QQuickItem& view) {
    if (IsLabel(&view)) return view;
    if (IsLayout(&view)) {
        const QList<QQuickItem*> children = view.childItems();
        if (!children.isEmpty() && IsLabel(children.first())) return *children.first();
    }
    throw std::logic_error(std::string("WrapPanelView shows labels and layouts that start with a label, not a ") +
                           view.metaObject()->className());
}

}  // namespace

// With an extent of 100, widths 60, 50, 30 give rows {0} and {1, 2}, as 60 + 50 is too much but 50
// + 30 fits. Widths 120, 30 give {}, {0}, {1}.
std::vector<std::vector<int>> WrapRows(const std::vector<double>& widths, double extent) {
    std::vector<std::vector<int>> rows(1);
    double x = 0;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        if (x + widths[i] > extent) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += widths[i];
    }
    return rows;
}

WrapPanelView::WrapPanelView(QQuickItem* parent) : QQuickItem(parent) {
    if (ServiceResolver::IsSet()) measurer_ = ServiceResolver::TryResolve<TextMeasurer>();
    SetItems(std::make_shared<ItemCollection>());
}

WrapPanelView::~WrapPanelView() {
    // The collection is shared and may outlive the panel, while its handler captures this panel.
    if (items_) items_->CollectionChanged.Unsubscribe(subscription_);
}

void WrapPanelView::SetItems(std::shared_ptr<ItemCollection> items) {
    if (items_) items_->CollectionChanged.Unsubscribe(subscription_);
    items_ = std::move(items);
    subscription_ = 0;
    if (items_) subscription_ = items_->CollectionChanged.Subscribe([this](const auto&) { Rebuild(); });
    Rebuild();
}

double WrapPanelView::AvailableExtent() const {
    if (auto* application = toolkit::ui::Application::Current())
        if (auto* page = application->MainPage()) return page->width();
    return width();
}

void WrapPanelView::addItem(QQuickItem* item) {
    if (!item) return;
    try {
        // Checked before it enters: a rejected view in the collection would fail every later rebuild.
        LabelOf(*item);
        items_->Add(item);
    } catch (const std::exception& error) {
        // A panel that belongs to a QML engine reports the error as a JavaScript exception;
        // without an engine the C++ exception goes on to the caller.
        auto* engine = qjsEngine(this);
        if (!engine) throw;
        engine->throwError(QString::fromUtf8(error.what()));
    }
}

void WrapPanelView::Rebuild() {
    if (!items_) return;
    std::vector<double> widths;
    widths.reserve(items_->Count());
    for (QQuickItem* view : *items_) {
        if (!view) throw std::logic_error("WrapPanelView cannot show a missing view");
        const QQuickItem& label = LabelOf(*view);
        if (!measurer_) throw std::logic_error("WrapPanelView has no text measurer");
        widths.push_back(measurer_->Measure(label.property("text").toString(), label.property("font").value<QFont>()));
    }
    // Reached only after every view has been measured, so an exception above leaves the previous
    // rows and positions untouched.
    rows_ = WrapRows(widths, AvailableExtent());
    Layout();
    Q_EMIT RowsChanged();
}

// Polishing gathers several size changes into one Layout before the next frame.
void WrapPanelView::updatePolish() { Layout(); }

void WrapPanelView::Layout() {
    // Views taken out of the collection leave the panel.
    for (const QPointer<QQuickItem>& view : std::as_const(shown_))
        if (view && !items_->Contains(view.data())) {
            // Without this, a removed view would still trigger polishing of the panel when
            // resized.
            view->disconnect(this);
            view->setParentItem(nullptr);
        }
    shown_.clear();
    double y = 0;
    double widest = 0;
    // Rows stack by their tallest view: heights 20 and 30 put the second row at y = 20 and give an
    // implicit height of 50. An empty row adds no height.
    for (const auto& row : rows_) {
        double x = 0;
        double height = 0;
        for (int index : row) {
            QQuickItem* view = items_->At(index);
            view->setParent(this);
            view->setParentItem(this);
            view->setPosition({x, y});
            // A positioner knows its size only once it is polished.
            connect(view, &QQuickItem::widthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
            // Layout runs many times over the same views; the unique connection keeps repeated
            // passes from adding duplicates.
            connect(view, &QQuickItem::heightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
            shown_.append(view);
            x += view->width();
            height = std::max(height, view->height());
        }
        widest = std::max(widest, x);
        y += height;
    }
    setImplicitSize(widest, y);
}

}  // namespace brevinkart::controls
