/*
 * Presents one product of a search list and runs its add-to-list action. Setting a product stores
 * a copy and emits one signal, after which bindings read the getters again; without a product
 * these give empty values or zero. The drawing is a child item made late, during polish, once the
 * cell is complete and in a window, and it then follows the cell's size.
 */
#include "app/controls/PriceCell.h"

#include <QQmlEngine>
#include <utility>

#include "app/controls/ProductListModel.h"
#include "app/shell/CachedImageAddress.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/ProductSearchViewModel.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/Command.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

namespace {

// Gives null when no resolver is installed, so a cell can be made without services: prices then
// use the C locale and no toast is shown.
template <typename T>
std::shared_ptr<T> Resolved() {
    return ServiceResolver::IsSet() ? ServiceResolver::TryResolve<T>() : nullptr;
}

}  // namespace

PriceCell::PriceCell(QQuickItem* parent)
    : PriceCell(Resolved<LocationService>(), Resolved<toolkit::IToastNotifier>(), parent) {}

PriceCell::PriceCell(std::shared_ptr<LocationService> location, std::shared_ptr<toolkit::IToastNotifier> toasts,
                     QQuickItem* parent)
    : QQuickItem(parent), location_(std::move(location)), toasts_(std::move(toasts)) {}

// The drawing's bindings read this cell; it goes first.
PriceCell::~PriceCell() {
    delete chrome_;
    chrome_ = nullptr;
}

void PriceCell::SetProductValue(const QVariant& value) {
    const Product* product = ProductListModel::ProductOf(value);
    if (!product) return;
    productValue_ = value;
    // The cell holds its own shared copy, so an add still in progress keeps its product when the
    // cell is given another.
    product_ = std::make_shared<Product>(*product);
    Q_EMIT ProductChanged();
}

void PriceCell::SetViewModel(ProductSearchViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    viewModel_ = viewModel;
    Q_EMIT ViewModelChanged();
}

QString PriceCell::Name() const { return product_ ? product_->Name : QString(); }
QString PriceCell::Subtitle() const { return product_ ? product_->Subtitle : QString(); }

QUrl PriceCell::ImageSource() const {
    if (!product_ || product_->ImageSource.isEmpty()) return {};
    const QUrl address(product_->ImageSource, QUrl::StrictMode);
    // Only absolute addresses pass: a bare "a.png" is relative and gives no picture.
    return address.isValid() && !address.isRelative() ? CachedImageSource(address) : QUrl();
}

QString PriceCell::Amount(double amount) const {
    const QLocale format = location_ ? location_->NumberFormat() : QLocale::c();
    return format.toString(amount, 'f', 2);
}

QString PriceCell::PriceText() const {
    return product_ && product_->Price ? Amount(product_->Price->Amount) : QString();
}

QString PriceCell::SecondPriceText() const {
    if (!product_ || !product_->OrdinaryPrice) return QString();
    // In the C locale an ordinary price of 12 reads "(12.00)".
    return SecondPriceOpening + Amount(product_->OrdinaryPrice->Amount) + SecondPriceClosing;
}

QString PriceCell::OfferText() const {
    return product_ && product_->IsOffer ? StringResources::FirstBadgeText() : QString();
}

double PriceCell::Rating() const { return product_ && product_->Rating ? product_->Rating->Average : 0.0; }

QString PriceCell::ActionText() { return StringResources::AddToListButtonText(); }

QCoro::Task<void> PriceCell::AddToListAsync() {
    // Local copies are taken because the cell may be reused or destroyed while the add is awaited;
    // nothing after the first co_await reads a member.
    QPointer<ProductSearchViewModel> viewModel = viewModel_;
    const std::shared_ptr<Product> product = product_;
    const std::shared_ptr<toolkit::IToastNotifier> toasts = toasts_;
    if (!viewModel || !product) co_return;
    // The command gets an empty argument, so the product reaches it through the view model's
    // selection, which has to be set first.
    viewModel->SetSelectedProduct(product);
    toolkit::Command* command = viewModel->AddToListCommand();
    // Awaited, so that a failed add is thrown here and never confirmed. Each task is made in a
    // statement of its own: its arguments are temporaries, which must not sit beside a co_await.
    auto add = command->ExecuteAsync(QVariant());
    co_await std::move(add);
    if (!toasts) co_return;
    auto confirm = toasts->Notify(toolkit::ToastKind::Success, product->Name, StringResources::ProductAddedText(),
                                  ToastSeconds, QVariant(), true);
    co_await std::move(confirm);
}

void PriceCell::addToList() { toolkit::FireAndForget(AddToListAsync()); }

void PriceCell::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the cell leaves a scene, and then there is nothing to draw.
    if (change == ItemSceneChange && value.window) CreateChrome();
}

void PriceCell::componentComplete() {
    // The base call comes first, since it makes isComponentComplete() true for the check in
    // CreateChrome.
    QQuickItem::componentComplete();
    CreateChrome();
}

void PriceCell::CreateChrome() {
    // Called from both events, so the drawing is requested by whichever comes last, completion or
    // the window.
    if (!chrome_ && window() && isComponentComplete()) polish();
}

void PriceCell::updatePolish() {
    QQuickItem::updatePolish();
    // Polish can run again later, and the cell may have left its window since the request.
    if (chrome_ || !window()) return;
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("PriceCellChrome.qml")), this,
        {{QStringLiteral("cell"), QVariant::fromValue(this)}}, qmlContext(this));
    // geometryChange had no drawing to resize until now, so the present size is applied by hand.
    chrome_->setSize(size());
    if (implicitHeight() <= 0) setImplicitHeight(chrome_->implicitHeight());
}

void PriceCell::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
