// The own-channel authentication ticket at rest: enciphered with AES-128 of the cipher
// module, keyed from the loaded key material, and written as a marked base64 text; the
// plain tickets of older entries are still read.
#pragma once

#include <string>

namespace cc {

// Marks a stored ticket as enciphered.
inline constexpr const char* kSealedTicketPrefix = "vxt1:";
// The key-material secret naming the AES key index (decimal text); without it, the index
// below.
inline constexpr const char* kTicketKeySecret = "account.ticket-key-index";
inline constexpr int kDefaultTicketKeyIndex = 101;

// The stored form of a ticket; false when no key material is loaded or the cipher fails, so
// that nothing is stored in clear.
bool sealTicket(const std::string& ticket, std::string* stored);

// The ticket from its stored form. A marked form is deciphered (false when it does not
// decipher with the key in force); any other text is an older plain ticket, taken as it is.
bool openTicket(const std::string& stored, std::string* ticket);

}  // namespace cc
