// The help engine: the product's help file (HTML) in a window of its own, opened at the anchor
// that a context number names.
#pragma once

#include <QTextBrowser>

namespace platform::qt {

class HelpWindow final : public QTextBrowser {
    Q_OBJECT
  public:
    HelpWindow();

    // Shows the file at an anchor ("" for its top); false when it cannot be read.
    bool ShowFile(const QString& linuxPath, const QString& anchor);
    QString file() const { return file_; }

  private:
    QString file_;
};

}  // namespace platform::qt
