#pragma once

// The shape of an XML part checked on its raw text before a reader parses it: the reader
// keeps every open element and compares every attribute with the ones before it, so a small
// part of deep nesting or of one element with a flood of attributes costs gigabytes or minutes.

#include "common/Result.h"

#include <QByteArray>

namespace ledrook {

/// Fails when an element of `xml` is nested deeper than workbook_limits::kMaxXmlDepth or has
/// more than workbook_limits::kMaxXmlAttributes attributes.
Status CheckXmlBounds(const QByteArray& xml);

} // namespace ledrook
