#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QString>

namespace brevinkart::controls {

// The value a thumb at `value` stands for on a slider from `minimum` to `maximum` in steps of
// `step`: the nearest step from the minimum, or the maximum itself when that is nearer (the last
// step may be shorter). Values beyond the ends give the ends. Without a usable range (maximum not
// above minimum, step not above 0) the value is clamped only.
double SnapToStep(double value, double minimum, double maximum, double step);

// Whether a slider can be dragged: a range with its maximum above its minimum and a positive step.
bool IsUsableRange(double minimum, double maximum, double step);

// A slider with two thumbs for a range of values. It keeps two pairs: the tracking pair follows
// the thumbs while they are dragged, the committed pair changes when a thumb is let go (also
// when it did not move). Minimum, maximum and step are read once, when the slider is first drawn
// (so the code that makes it can still set them); a new range needs a new slider. A slider without a usable range is
// disabled. Drawn by RangeSliderChrome.qml, 40 high.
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

    float lowerValue_ = 0;
    float upperValue_ = 0;
    float trackingLowerValue_ = 0;
    float trackingUpperValue_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 0;
    float stepValue_ = 0;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
