#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QString>
#include <optional>

namespace brevinkart::controls {

// The value a thumb at `value` stands for on a slider from `minimum` to `maximum` in steps of
// `step`: the nearest step from the minimum, or the maximum itself when that is nearer (the last
// step may be shorter). Values beyond the ends give the ends. Without a usable range (maximum not
// above minimum, step not above 0) the value is clamped only.
double SnapToStep(double value, double minimum, double maximum, double step);

// Whether a slider can be dragged: a range with its maximum above its minimum and a positive step.
bool IsUsableRange(double minimum, double maximum, double step);

// Where the lower thumb may rest when the upper one is at `upper`: `lower`, or the highest step
// at least one step below `upper` when `lower` comes closer than that (never below the minimum).
double KeepLowerBelow(double lower, double upper, double minimum, double step);
// Where the upper thumb may rest when the lower one is at `lower`: `upper`, or the lowest step at
// least one step above `lower` when `upper` comes closer than that (never beyond the maximum).
double KeepUpperAbove(double upper, double lower, double minimum, double maximum, double step);

// A slider with two thumbs for a range of values. It keeps two pairs: the tracking pair follows
// the thumbs while they are dragged, the committed pair changes when a thumb is let go (also
// when it did not move). Minimum, maximum and step are read once, when the slider is first drawn
// (so the code that makes it can still set them); a new range needs a new slider. A slider without a usable range is
// disabled. Drawn by RangeSliderChrome.qml, 40 high.
//
// The thumbs show the values: a value written by code (either pair) moves its thumb, and a drag
// moves the values. The two thumbs never meet: the lower stays at least one step below the upper
// (a range shorter than one step keeps the thumbs at its ends).
//
// Every change of one of the seven values is also reported by its name through PropertyChanged;
// writing a value equal to the present one reports nothing.
class RangeSliderView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float lowerValue READ LowerValue WRITE SetLowerValue NOTIFY LowerValueChanged)
    Q_PROPERTY(float upperValue READ UpperValue WRITE SetUpperValue NOTIFY UpperValueChanged)
    Q_PROPERTY(
        float trackingLowerValue READ TrackingLowerValue WRITE SetTrackingLowerValue NOTIFY TrackingLowerValueChanged)
    Q_PROPERTY(
        float trackingUpperValue READ TrackingUpperValue WRITE SetTrackingUpperValue NOTIFY TrackingUpperValueChanged)
    Q_PROPERTY(float minimumValue READ MinimumValue WRITE SetMinimumValue NOTIFY MinimumValueChanged)
    Q_PROPERTY(float maximumValue READ MaximumValue WRITE SetMaximumValue NOTIFY MaximumValueChanged)
    Q_PROPERTY(float stepValue READ StepValue WRITE SetStepValue NOTIFY StepValueChanged)

public:
    explicit RangeSliderView(QQuickItem* parent = nullptr);
    ~RangeSliderView() override;

    float LowerValue() const { return lowerValue_; }
    void SetLowerValue(float value);
    float UpperValue() const { return upperValue_; }
    void SetUpperValue(float value);
    float TrackingLowerValue() const { return trackingLowerValue_; }
    void SetTrackingLowerValue(float value);
    float TrackingUpperValue() const { return trackingUpperValue_; }
    void SetTrackingUpperValue(float value);
    float MinimumValue() const { return minimumValue_; }
    void SetMinimumValue(float value);
    float MaximumValue() const { return maximumValue_; }
    void SetMaximumValue(float value);
    float StepValue() const { return stepValue_; }
    void SetStepValue(float value);

    // The drawing, once the slider has been in a window.
    QQuickItem* Chrome() const { return chrome_; }

    // From the drawing: where a thumb at `value` comes to rest.
    Q_INVOKABLE double snap(double value) const;
    // From the drawing: where the lower thumb dragged to `value` comes to rest with the upper at
    // `upper`, and the upper dragged to `value` with the lower at `lower`.
    Q_INVOKABLE double snapLower(double value, double upper) const;
    Q_INVOKABLE double snapUpper(double value, double lower) const;
    // From the drawing: the thumbs moved (tracking pair) or were let go (committed pair).
    Q_INVOKABLE void thumbsMoved(double lower, double upper);
    Q_INVOKABLE void thumbsReleased(double lower, double upper);

Q_SIGNALS:
    void LowerValueChanged();
    void UpperValueChanged();
    void TrackingLowerValueChanged();
    void TrackingUpperValueChanged();
    void MinimumValueChanged();
    void MaximumValueChanged();
    void StepValueChanged();
    // The C++ name of the value that changed ("TrackingLowerValue").
    void PropertyChanged(const QString& name);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void CreateChrome();
    void Set(float& member, float value, void (RangeSliderView::*notify)(), const char* name);
    // A value written by code: its thumb goes there (once the drawing exists).
    void FollowLower(float value);
    void FollowUpper(float value);
    void PlaceThumbs();
    // The drawing's range: what it was made with, or the present values before it exists.
    double DrawnMinimum() const;
    double DrawnMaximum() const;
    double DrawnStep() const;

    float lowerValue_ = 0;
    float upperValue_ = 0;
    float trackingLowerValue_ = 0;
    float trackingUpperValue_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 0;
    float stepValue_ = 0;
    // Where the thumbs are to be: the last value written to either pair; none means the end.
    std::optional<double> thumbLower_;
    std::optional<double> thumbUpper_;
    // The drawing is reporting a drag: the values follow the thumbs, not the other way.
    bool reporting_ = false;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
