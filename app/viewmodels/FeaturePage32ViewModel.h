#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/viewmodels/BaseViewModel.h"
#include "core/services/SingleRequestServices.h"
#include "toolkit/data/Command.h"

namespace brevinkart {

// The message form: three texts and a message kind, sent with an optional
// attachment; the form closes after a send and on cancel.
//
// The opener sets Kind after the page is built (KindTitle follows it) and
// says whether it pushed the page modally: a modal form is closed with a
// modal pop, any other with a pop, so the page beneath stays. A failed send
// is raised through Error and keeps the page with its texts. A message that
// was sent is never sent again by this form: when the form then fails to
// close, the failure is logged and reported (not raised as a failed send),
// and the next send only closes the form.
//
// UI thread. Made by the container for its page.
class FeaturePage32ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QString text1 READ Text1 WRITE SetText1 NOTIFY Text1Changed)
    Q_PROPERTY(QString text2 READ Text2 WRITE SetText2 NOTIFY Text2Changed)
    Q_PROPERTY(QString text3 READ Text3 WRITE SetText3 NOTIFY Text3Changed)
    Q_PROPERTY(int kind READ Kind WRITE SetKind NOTIFY KindChanged)
    Q_PROPERTY(QString kindTitle READ KindTitle NOTIFY KindTitleChanged)
    Q_PROPERTY(toolkit::Command* sendCommand READ SendCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* closeCommand READ CloseCommand CONSTANT)

public:
    // The localized title of a message kind: 0, 1 and 2 have one; any other
    // kind the empty text.
    static QString TitleOfKind(int kind);

    explicit FeaturePage32ViewModel(std::shared_ptr<IAttachmentPostService> messages);
    ~FeaturePage32ViewModel() override;

    // Not set by anything yet; sent when present.
    const std::optional<Attachment>& GetAttachment() const { return attachment_; }
    void SetAttachment(std::optional<Attachment> attachment) { attachment_ = std::move(attachment); }

    QString Text1() const { return text1_; }
    void SetText1(const QString& value) { SetProperty(text1_, value, &FeaturePage32ViewModel::Text1Changed); }
    QString Text2() const { return text2_; }
    void SetText2(const QString& value) { SetProperty(text2_, value, &FeaturePage32ViewModel::Text2Changed); }
    QString Text3() const { return text3_; }
    void SetText3(const QString& value) { SetProperty(text3_, value, &FeaturePage32ViewModel::Text3Changed); }
    int Kind() const { return kind_; }
    // Also announces KindTitle.
    void SetKind(int value);
    QString KindTitle() const { return TitleOfKind(kind_); }

    // Whether the page was pushed modally (set by the opener before the push).
    bool IsModal() const { return isModal_; }
    void SetIsModal(bool value) { isModal_ = value; }

    toolkit::Command* SendCommand() const { return sendCommand_; }
    toolkit::Command* CloseCommand() const { return closeCommand_; }

    // Sends the message, tells the app, closes the page; nothing while busy.
    QCoro::Task<void> SendAsync();
    QCoro::Task<void> CloseAsync();

Q_SIGNALS:
    void Text1Changed();
    void Text2Changed();
    void Text3Changed();
    void KindChanged();
    void KindTitleChanged();

private:
    std::shared_ptr<IAttachmentPostService> messages_;
    std::optional<Attachment> attachment_;
    QString text1_;
    QString text2_;
    QString text3_;
    int kind_ = 0;
    bool isModal_ = false;
    bool sent_ = false;
    toolkit::Command* sendCommand_;
    toolkit::Command* closeCommand_;
};

}  // namespace brevinkart
