/*
 * Keeps the values of a two-thumb slider and does the arithmetic for a QML drawing that shows the
 * thumbs. Control runs both ways: a value written by code goes through its setter to PlaceThumbs
 * and into the drawing, while a drag comes back through thumbsMoved or thumbsReleased into the
 * same setters. The `reporting_` flag tells the two directions apart and keeps a drag from being
 * sent back to the drawing. The wanted thumb places are remembered apart from the values, so they
 * can be set before the drawing exists.
 */
#include "app/controls/RangeSliderView.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

namespace {
constexpr double kHeight = 40;
}

// A NaN in any of the three compares false, so it counts as no usable range.
bool IsUsableRange(double minimum, double maximum, double step) { return maximum > minimum && step > 0; }

// With 0 to 10 in steps of 4, 8.5 rounds to 8. For 9.5 the nearest step is also 8, but the maximum
// is only 0.5 away against 1.5, so the result is 10. At 9 both are 1 away and the step wins.
double SnapToStep(double value, double minimum, double maximum, double step) {
    if (!(maximum > minimum)) return minimum;
    if (value <= minimum) return minimum;
    if (value >= maximum) return maximum;
    if (!(step > 0)) return value;
    const double stepped = minimum + std::round((value - minimum) / step) * step;
    if (stepped >= maximum || maximum - value < std::abs(value - stepped)) return maximum;
    return stepped;
}

// With a minimum of 0, a step of 5 and the upper thumb at 12, a lower value of 10 is above 7, so
// it drops to the highest step not above 7, which is 5. With the upper thumb at 3 the formula
// gives -5, and the minimum 0 is returned.
double KeepLowerBelow(double lower, double upper, double minimum, double step) {
    if (!(step > 0) || lower <= upper - step) return lower;
    const double highest = minimum + std::floor((upper - step - minimum) / step) * step;
    return std::max(minimum, highest);
}

// With a minimum of 0, a step of 5 and the lower thumb at 12, an upper value of 15 is below 17, so
// it rises to 20, the first step not below 17. A maximum of 18 would cut that to 18.
double KeepUpperAbove(double upper, double lower, double minimum, double maximum, double step) {
    if (!(step > 0) || upper >= lower + step) return upper;
    const double lowest = minimum + std::ceil((lower + step - minimum) / step) * step;
    return std::min(maximum, lowest);
}

RangeSliderView::RangeSliderView(QQuickItem* parent) : QQuickItem(parent) { setImplicitHeight(kHeight); }

// The drawing's bindings read this slider; it goes first.
RangeSliderView::~RangeSliderView() {
    delete chrome_;
    chrome_ = nullptr;
}

// The member is written before either signal goes out, so handlers of both already read the new
// value.
void RangeSliderView::Set(float& member, float value, void (RangeSliderView::*notify)(), const char* name) {
    if (member == value) return;
    member = value;
    Q_EMIT(this->*notify)();
    Q_EMIT PropertyChanged(QString::fromLatin1(name));
}

void RangeSliderView::SetLowerValue(float value) {
    Set(lowerValue_, value, &RangeSliderView::LowerValueChanged, "LowerValue");
    // Runs even when Set found the value unchanged. If the committed value is 10 and a drag has
    // taken the thumb to 20, writing 10 again reports nothing but still brings the thumb back.
    FollowLower(value);
}
void RangeSliderView::SetUpperValue(float value) {
    Set(upperValue_, value, &RangeSliderView::UpperValueChanged, "UpperValue");
    FollowUpper(value);
}
void RangeSliderView::SetTrackingLowerValue(float value) {
    Set(trackingLowerValue_, value, &RangeSliderView::TrackingLowerValueChanged, "TrackingLowerValue");
    FollowLower(value);
}
void RangeSliderView::SetTrackingUpperValue(float value) {
    Set(trackingUpperValue_, value, &RangeSliderView::TrackingUpperValueChanged, "TrackingUpperValue");
    FollowUpper(value);
}

void RangeSliderView::FollowLower(float value) {
    // During a report the thumb is already in place; going on would call setValues back into the
    // drawing in the middle of the drag.
    if (reporting_) return;
    thumbLower_ = value;
    PlaceThumbs();
}

void RangeSliderView::FollowUpper(float value) {
    if (reporting_) return;
    thumbUpper_ = value;
    PlaceThumbs();
}

double RangeSliderView::DrawnMinimum() const { return chrome_ ? chrome_->property("from").toDouble() : minimumValue_; }
double RangeSliderView::DrawnMaximum() const { return chrome_ ? chrome_->property("to").toDouble() : maximumValue_; }
double RangeSliderView::DrawnStep() const { return chrome_ ? chrome_->property("stepping").toDouble() : stepValue_; }

// The upper thumb has its place first; the lower keeps its distance below it.
void RangeSliderView::PlaceThumbs() {
    if (!chrome_) return;
    const double minimum = DrawnMinimum();
    const double maximum = DrawnMaximum();
    const double step = DrawnStep();
    // std::clamp needs an upper bound that is not below the lower one. With a minimum of 0 and a
    // maximum of -5 the bound becomes 0, and the thumb rests at 0.
    const double upper = std::clamp(thumbUpper_.value_or(maximum), minimum, std::max(minimum, maximum));
    const double lower =
        KeepLowerBelow(std::clamp(thumbLower_.value_or(minimum), minimum, upper), upper, minimum, step);
    QMetaObject::invokeMethod(chrome_, "setValues", Q_ARG(qreal, lower), Q_ARG(qreal, upper));
}

void RangeSliderView::SetMinimumValue(float value) {
    Set(minimumValue_, value, &RangeSliderView::MinimumValueChanged, "MinimumValue");
}
void RangeSliderView::SetMaximumValue(float value) {
    Set(maximumValue_, value, &RangeSliderView::MaximumValueChanged, "MaximumValue");
}
void RangeSliderView::SetStepValue(float value) {
    Set(stepValue_, value, &RangeSliderView::StepValueChanged, "StepValue");
}

double RangeSliderView::snap(double value) const {
    return SnapToStep(value, DrawnMinimum(), DrawnMaximum(), DrawnStep());
}

double RangeSliderView::snapLower(double value, double upper) const {
    return KeepLowerBelow(snap(value), upper, DrawnMinimum(), DrawnStep());
}

double RangeSliderView::snapUpper(double value, double lower) const {
    return KeepUpperAbove(snap(value), lower, DrawnMinimum(), DrawnMaximum(), DrawnStep());
}

// The places are kept as the doubles the drawing gave, while the values are narrowed to float.
// Both setters run under the flag, so neither moves a thumb.
void RangeSliderView::thumbsMoved(double lower, double upper) {
    reporting_ = true;
    thumbLower_ = lower;
    thumbUpper_ = upper;
    SetTrackingLowerValue(static_cast<float>(lower));
    SetTrackingUpperValue(static_cast<float>(upper));
    reporting_ = false;
}

void RangeSliderView::thumbsReleased(double lower, double upper) {
    reporting_ = true;
    thumbLower_ = lower;
    thumbUpper_ = upper;
    SetLowerValue(static_cast<float>(lower));
    SetUpperValue(static_cast<float>(upper));
    reporting_ = false;
}

// The range is read here, once; the thumbs start at the values written before.
void RangeSliderView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) CreateChrome();
}

void RangeSliderView::componentComplete() {
    QQuickItem::componentComplete();
    CreateChrome();
}

// Once in a window and complete, the drawing is made before the next frame: after the code that
// made this item (Component.onCompleted included) has set it up.
void RangeSliderView::CreateChrome() {
    if (!chrome_ && window() && isComponentComplete()) polish();
}

void RangeSliderView::updatePolish() {
    QQuickItem::updatePolish();
    if (chrome_ || !window()) return;
    const QVariantMap properties{
        {QStringLiteral("view"), QVariant::fromValue(this)},
        {QStringLiteral("from"), static_cast<double>(minimumValue_)},
        {QStringLiteral("to"), static_cast<double>(maximumValue_)},
        {QStringLiteral("stepping"), static_cast<double>(stepValue_)},
        {QStringLiteral("enabled"), IsUsableRange(minimumValue_, maximumValue_, stepValue_)},
    };
    chrome_ = toolkit::ui::CreateItem(
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), QStringLiteral("RangeSliderChrome.qml")),
        this, properties, qmlContext(this));
    chrome_->setSize(size());
    // Must come after `chrome_` is assigned, since PlaceThumbs does nothing without a drawing.
    // This is where values written earlier reach the thumbs.
    PlaceThumbs();
}

void RangeSliderView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_) chrome_->setSize(newGeometry.size());
}

}  // namespace brevinkart::controls
