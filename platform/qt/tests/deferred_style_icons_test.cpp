// The style's file dialog icons are read when first drawn or measured, and then they are the
// style's own icons, pixel for pixel.
#include "deferred_style_icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include "qt_test_support.h"

namespace platform::qt {
namespace {

// A style that counts how often it is asked for a standard icon.
class CountingStyle : public QProxyStyle {
  public:
    explicit CountingStyle(int* asked) : asked_(asked) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++*asked_;
        return QProxyStyle::standardIcon(which, option, widget);
    }

  private:
    int* asked_;
};

TEST(DeferredStyleIcons, TheStyleIsAskedOnlyWhenTheIconIsDrawnAndThenOnce) {
    testing::Backend();
    int asked = 0;
    DeferredIconsStyle style(new CountingStyle(&asked));
    QIcon folder = style.standardIcon(QStyle::SP_DirIcon);
    QIcon copy = folder;
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(folder.isNull());  // what caches of the icon ask first
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(copy.pixmap(16, 16).isNull());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(folder.pixmap(32, 32).isNull());
    EXPECT_EQ(folder.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_EQ(asked, 1);
    // Asked again (by another file icon provider, another dialog): the same icon, read once.
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DirIcon).pixmap(16, 16).isNull());
    EXPECT_EQ(asked, 1);
    // An icon for a widget is the widget's own.
    QWidget widget;
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DirIcon, nullptr, &widget).pixmap(16).isNull());
    EXPECT_EQ(asked, 2);
}

TEST(DeferredStyleIcons, IconsAStyleMayNotHaveAreMadeAtOnce) {
    testing::Backend();
    int asked = 0;
    DeferredIconsStyle style(new CountingStyle(&asked));
    style.standardIcon(QStyle::SP_MessageBoxWarning);
    EXPECT_EQ(asked, 1);
    QStyleOption option;
    style.standardIcon(QStyle::SP_DirIcon, &option);  // an option lives only for the call
    EXPECT_EQ(asked, 2);
}

TEST(DeferredStyleIcons, AnIconMadeEmptyIsNullOnceMade) {
    testing::Backend();
    QIcon icon = DeferredIcon([] { return QIcon(); });
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(16, 16).isNull());
}

// The application's style defers them, and each draws what the style itself draws, at every
// size and scale a screen asks for.
TEST(DeferredStyleIcons, DrawWhatTheStyleDraws) {
    testing::Backend();
    auto* deferred = dynamic_cast<DeferredIconsStyle*>(QApplication::style());
    ASSERT_NE(deferred, nullptr);
    QStyle* own = deferred->baseStyle();
    ASSERT_NE(own, nullptr);
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DirIcon,
        QStyle::SP_FileIcon,
        QStyle::SP_DriveHDIcon,
        QStyle::SP_ComputerIcon,
        QStyle::SP_ArrowBack,
        QStyle::SP_FileDialogToParent,
        QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogDetailedView,
    };
    const QSize sizes[] = {{16, 16}, {17, 17}, {22, 22}, {32, 32}, {48, 48}, {128, 128}};
    const qreal scales[] = {1.0, 1.25, 1.5, 2.0};
    for (QStyle::StandardPixmap which : icons) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon theirs = own->standardIcon(which);
        const QIcon ours = deferred->standardIcon(which);
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (QSize size : sizes) {
            EXPECT_EQ(ours.actualSize(size), theirs.actualSize(size)) << size.width();
            for (qreal scale : scales) {
                SCOPED_TRACE(::testing::Message() << size.width() << " at " << scale);
                const QPixmap got = ours.pixmap(size, scale);
                const QPixmap wanted = theirs.pixmap(size, scale);
                EXPECT_EQ(got.devicePixelRatio(), wanted.devicePixelRatio());
                EXPECT_EQ(got.toImage(), wanted.toImage());
                for (QIcon::Mode mode : {QIcon::Disabled, QIcon::Selected}) {
                    EXPECT_EQ(ours.pixmap(size, scale, mode).toImage(),
                              theirs.pixmap(size, scale, mode).toImage());
                }
            }
        }
    }
}

TEST(DeferredStyleIcons, TheStyleIsDeferredOnce) {
    testing::Backend();
    QStyle* before = QApplication::style();
    DeferStyleIcons();
    EXPECT_EQ(QApplication::style(), before);
}

}  // namespace
}  // namespace platform::qt
