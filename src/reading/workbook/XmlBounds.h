#pragma once

// The shape of an XML part checked on its raw text before a reader parses it: the reader
// keeps every open element, compares every attribute with the ones before it and looks every
// prefix up through the namespaces in scope, so a small part of deep nesting, of one element
// with a flood of attributes or of many namespaces costs gigabytes or minutes.

#include "common/Result.h"

#include <QByteArray>

namespace ledrook {

/// Fails when an element of `xml` is nested deeper than workbook_limits::kMaxXmlDepth, has
/// more than workbook_limits::kMaxXmlAttributes attributes or has more than
/// workbook_limits::kMaxXmlNamespaces namespace declarations in scope.
Status CheckXmlBounds(const QByteArray& xml);

} // namespace ledrook
