/*
 * Registers securities by name; Add numbers each new one from one and owns it, and both Add and
 * Find case-fold the key, so letter case never matters.
 */
#include "model/SecurityRegistry.h"

#include "common/DelphiString.h"

namespace ledrook {

QString TSecurityRegistry::KeyOf(const QString& securityName)
{
    return Trim(UpperCaseAscii(securityName));
}

TSecurity* TSecurityRegistry::Find(const QString& key) const
{
    return m_byKey.value(key.toCaseFolded(), nullptr);
}

TSecurity& TSecurityRegistry::Add(const QString& key)
{
    auto security = std::make_unique<TSecurity>();
    security->ID = IntToStr(Count() + 1);
    security->TypeID = QStringLiteral("INTERNAL");
    TSecurity& added = *security;
    // The security lives on the heap, so this pointer stays valid when the vector grows.
    m_byKey.insert(key.toCaseFolded(), &added);
    m_securities.push_back(std::move(security));
    return added;
}

} // namespace ledrook
