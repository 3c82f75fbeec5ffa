#pragma once

// What the session says about the layout a table was read with: why its rows were refused,
// and which choice it made without the file's word for it.

#include "reading/CSVConfig.h"
#include "reading/TableCheck.h"

#include <QString>

namespace ledrook {

/// The message that says why a table with `fault` was not read; empty for `None`.
QString TableFaultMessage(TTableFault fault);

/// The sentence of the load hint that names the money columns told apart by position, with a
/// leading space; empty when header words or the user told them apart.
QString SignsByPositionHint(const TCSVConfig& conf);

} // namespace ledrook
