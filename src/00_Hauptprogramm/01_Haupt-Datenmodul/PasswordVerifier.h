#pragma once

#include <QString>

// Passwords of users are never stored: a salted slow hash (Argon2id) is, and a logon verifies
// against it. One rule prepares a password for both storing and checking.
namespace passwords {

// The password as it is hashed and checked: surrounding blanks removed.
QString normalized(const QString &password);
// A verifier for the stored column; empty for an empty password, which can never log on.
QString makeVerifier(const QString &password);
// Whether the password matches the verifier; an empty password or verifier never matches.
bool verify(const QString &password, const QString &verifier);

} // namespace passwords
