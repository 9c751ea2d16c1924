#pragma once

#include <QAbstractButton>
#include <QString>

#include "theme/scr_sheet.h"

namespace ink {

class KRField;
class StyledButton;
class Store;

// The sheet in which a novel is started: a working title, an author or pen
// name (offered from the last one given) and one of the structure templates.
// Nothing is written until "Create novel"; Cancel and Escape leave no trace.
// It closes the dialog it is shown in.
class NewNovelSheet : public ScrSheet
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 520;

    explicit NewNovelSheet(Store &store, QWidget *parent = nullptr);

    QString chosenTemplate() const { return template_; }
    void chooseTemplate(const QString &id);
    KRField *titleField() const { return titleField_; }
    KRField *authorField() const { return authorField_; }
    StyledButton *createButton() const { return create_; }
    StyledButton *cancelButton() const { return cancel_; }
    QAbstractButton *templateRow(const QString &id) const;

    // Makes the novel, opens it on its desk and closes the sheet.
    void create();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void finish(bool created);

    Store &store_;
    QString title_;
    QString author_;
    QString template_ = QStringLiteral("blank");
    KRField *titleField_;
    KRField *authorField_;
    StyledButton *cancel_;
    StyledButton *create_;
    QList<QAbstractButton *> rows_;
};

} // namespace ink
