#pragma once

#include <QStringList>

#include "app/viewmodels/BaseViewModel.h"

namespace brevinkart {

// The product's media tab: the video addresses the product page hands over before the tab is
// shown. UI thread.
class FeaturePage08ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QStringList detailValue READ DetailValue WRITE SetDetailValue NOTIFY DetailValueChanged)

public:
    explicit FeaturePage08ViewModel(QObject* parent = nullptr);

    QStringList DetailValue() const { return detailValue_; }
    void SetDetailValue(const QStringList& value) {
        SetProperty(detailValue_, value, &FeaturePage08ViewModel::DetailValueChanged);
    }

Q_SIGNALS:
    void DetailValueChanged();

private:
    QStringList detailValue_;
};

}  // namespace brevinkart
