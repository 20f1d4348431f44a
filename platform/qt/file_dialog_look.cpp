#include "file_dialog_look.h"

#include <QFileIconProvider>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeView>

namespace platform::qt {

namespace {

// A file's "Type" as the system's own dialogs name it ("TXT File"). The toolkit's default asks
// the MIME database for every file listed, which in a directory of a long series' 1,200 month
// files cost more than writing the report.
class SuffixTypes : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QStringLiteral("Folder");
        }
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix + QStringLiteral(" File");
    }
};

}  // namespace

void DressFileDialog(QFileDialog& dialog, bool drawn) {
    if (drawn || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    }
    if (!dialog.testOption(QFileDialog::DontUseNativeDialog)) {
        return;  // the desktop's own dialog looks after itself
    }
    static SuffixTypes types;
    dialog.setIconProvider(&types);
    // The name takes the room left; size, type and date are as wide as they need.
    dialog.resize(qMax(dialog.width(), 720), qMax(dialog.height(), 440));
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

}  // namespace platform::qt
