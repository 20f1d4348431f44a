/*
 * Runs a small modal form with a paper list and an orientation choice, and copies the answer into
 * the caller's page layout. The controls start from that layout, and only acceptance writes back,
 * so a cancel leaves it as it was. The dialog lives on the stack and owns its widgets, which go
 * with it on return.
 */
#include "file_page_setup.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform::qt {

bool RunFilePageSetup(QWidget* owner, QPageLayout* layout) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    dialog.setFont(owner != nullptr ? owner->font() : dialog.font());
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* papers = new QComboBox(&dialog);
    papers->setObjectName(QStringLiteral("paperSize"));
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        // A custom size has no dimensions that its id alone could give back when the choice is
        // read.
        if (sizeId != QPageSize::Custom) {
            papers->addItem(QPageSize::name(sizeId), id);
        }
    }
    // findData gives -1 for a paper that is not listed, such as a custom size; the first entry is
    // then selected.
    papers->setCurrentIndex(qMax(0, papers->findData(layout->pageSize().id())));

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), &dialog);
    // Sharing the group box as parent makes the two buttons exclude each other, so reading one of
    // them at the end is enough.
    auto* portrait = new QRadioButton(QStringLiteral("&Portrait"), orientation);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), orientation);
    portrait->setObjectName(QStringLiteral("portrait"));
    landscape->setObjectName(QStringLiteral("landscape"));
    (layout->orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    auto* turns = new QVBoxLayout(orientation);
    turns->addWidget(portrait);
    turns->addWidget(landscape);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Paper &size:"), papers);
    auto* whole = new QVBoxLayout(&dialog);
    whole->addLayout(form);
    whole->addWidget(orientation);
    whole->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    layout->setPageSize(
        QPageSize(static_cast<QPageSize::PageSizeId>(papers->currentData().toInt())));
    layout->setOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
}

}  // namespace platform::qt
