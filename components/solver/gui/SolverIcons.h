#pragma once
// The pictures of the main window's toolbar buttons, by button key.
#include <QIcon>
#include <QString>

namespace solver {

QIcon SolverToolIcon(const QString& key);

}  // namespace solver
