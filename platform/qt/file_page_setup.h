// The page setup of a PDF file: the paper and its orientation. Qt's own page setup serves only
// a printer of the print system, so printing to a file has this one.
#pragma once

#include <QPageLayout>
#include <QWidget>

namespace platform::qt {

// Shows the page setup over `owner` with its font, starting from `*layout`; on OK the chosen
// paper and orientation go into `*layout` (its margins stay) and it returns true.
bool RunFilePageSetup(QWidget* owner, QPageLayout* layout);

}  // namespace platform::qt
