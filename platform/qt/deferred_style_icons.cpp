#include "deferred_style_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QThread>
#include <QWidget>
#include <utility>

namespace platform::qt {
namespace {

// Everything asked of the icon is asked of the icon `make` gives, made on the first question.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, 1.0, mode, state);
    }
    // `size` is in device pixels: the made icon is asked for the same pixels at the same scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize logical = size / scale;
        if (scale > 1.0 && logical * scale == size) {
            return Made().pixmap(logical, scale, mode, state);
        }
        return Made().pixmap(size, 1.0, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        Made().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }
    QString iconName() override { return Made().name(); }
    // Asked before anything is drawn (by the toolkit's own caches of these icons): a standard
    // icon the style names has its images.
    bool isNull() override { return made_ && icon_.isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(make_);
        copy->made_ = made_;
        copy->icon_ = icon_;
        return copy;
    }

  private:
    QIcon& Made() {
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    bool made_ = false;
    QIcon icon_;
};

// The icons of a file dialog's tool buttons, list and side bar, which every style draws from
// images of its own.
bool FileDialogIcon(QStyle::StandardPixmap which) {
    switch (which) {
        case QStyle::SP_ArrowBack:
        case QStyle::SP_ArrowForward:
        case QStyle::SP_FileDialogToParent:
        case QStyle::SP_FileDialogNewFolder:
        case QStyle::SP_FileDialogListView:
        case QStyle::SP_FileDialogDetailedView:
        case QStyle::SP_FileIcon:
        case QStyle::SP_FileLinkIcon:
        case QStyle::SP_DirIcon:
        case QStyle::SP_DirLinkIcon:
        case QStyle::SP_DirOpenIcon:
        case QStyle::SP_DirClosedIcon:
        case QStyle::SP_DirHomeIcon:
        case QStyle::SP_DriveHDIcon:
        case QStyle::SP_DriveFDIcon:
        case QStyle::SP_DriveCDIcon:
        case QStyle::SP_DriveDVDIcon:
        case QStyle::SP_DriveNetIcon:
        case QStyle::SP_ComputerIcon:
        case QStyle::SP_DesktopIcon:
        case QStyle::SP_TrashIcon:
            return true;
        default:
            return false;
    }
}

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon DeferredIconsStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                       const QWidget* widget) const {
    if (option != nullptr || !FileDialogIcon(which) || QThread::currentThread() != thread()) {
        // An option lives only as long as this call: such an icon is made now, as are the
        // icons a style may not have and those asked for on another thread.
        return QProxyStyle::standardIcon(which, option, widget);
    }
    if (widget == nullptr) {
        // Every file icon provider and dialog asks for the same few: one of each is read.
        QIcon& shared = shared_[which];
        if (shared.isNull()) {
            shared = Deferred(which, nullptr);
        }
        return shared;
    }
    return Deferred(which, widget);
}

QIcon DeferredIconsStyle::Deferred(StandardPixmap which, const QWidget* widget) const {
    // Watched only, to know when they have gone (QPointer holds no const objects).
    QPointer<DeferredIconsStyle> style = const_cast<DeferredIconsStyle*>(this);
    QPointer<QWidget> asking = const_cast<QWidget*>(widget);
    return DeferredIcon([style, asking, which] {
        if (style != nullptr) {
            return style->QProxyStyle::standardIcon(which, nullptr, asking.data());
        }
        // The application has another style by now: its icon.
        QStyle* now = QApplication::style();
        return now != nullptr ? now->standardIcon(which) : QIcon();
    });
}

void DeferStyleIcons() {
    QStyle* current = QApplication::style();
    if (current == nullptr || dynamic_cast<DeferredIconsStyle*>(current) != nullptr) {
        return;
    }
    QStyle* same = QStyleFactory::create(current->name());
    if (same == nullptr) {
        return;  // a style that cannot be made again is left as it is
    }
    QApplication::setStyle(new DeferredIconsStyle(same));
}

}  // namespace platform::qt
