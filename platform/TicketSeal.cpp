/*
 * Enciphers a ticket into printable text and turns it back. sealTicket puts a plain mark before
 * the ticket, encrypts both and writes the result as Base64 behind kSealedTicketPrefix; openTicket
 * undoes these steps and checks the mark. Key material must be installed before either handles
 * sealed text, and the key index must be the same for opening as it was for sealing.
 */
#include "platform/TicketSeal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/res/Plist.h"
#include "res/codec/VXCrypt.h"
#include "res/keys/KeyMaterial.h"

namespace cc {
namespace {

int ticketKeyIndex() {
    const KeyMaterial* keys = keyMaterial();
    const std::string* secret = keys ? keys->secret(kTicketKeySecret) : nullptr;
    if (!secret || secret->empty()) return kDefaultTicketKeyIndex;
    // atoi gives 0 for text that does not begin with a number, so such a secret selects index 0
    // and not the default.
    return std::atoi(secret->c_str());
}

// Null without key material.
std::unique_ptr<VXAesCrypt> ticketCipher() {
    auto cipher = std::make_unique<VXAesCrypt>(VXCrypt::COMPRESS_NONE);
    if (!keyMaterial() || !cipher->init() || !cipher->setKey(ticketKeyIndex())) return nullptr;
    return cipher;
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
    // Base64 takes 4 characters for each group of up to 3 bytes: 5 bytes need 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return text;
}

bool hasPrefix(const std::string& text) { return text.rfind(kSealedTicketPrefix, 0) == 0; }

// Enciphered in front of the ticket: a key other than the sealing one does not give it back.
constexpr char kPlainMark[] = "TKT|";
constexpr size_t kPlainMarkLength = sizeof kPlainMark - 1;

}  // namespace

bool sealTicket(const std::string& ticket, std::string* stored) {
    std::unique_ptr<VXAesCrypt> cipher = ticketCipher();
    if (!cipher) return false;
    std::string marked = kPlainMark + ticket;
    const auto* plain = reinterpret_cast<const unsigned char*>(marked.data());
    const auto length = static_cast<unsigned int>(marked.size());
    unsigned int capacity = cipher->getEncryptedBufferSize(plain, length);
    std::vector<unsigned char> frame(capacity);
    unsigned int produced = 0;
    bool sealed = capacity > 0 && cipher->encryptBuffer(plain, length, frame.data(), capacity, &produced);
    // The marked copy holds the ticket in clear, so it is wiped before the result is tested, on
    // success and failure alike.
    OPENSSL_cleanse(marked.data(), marked.size());
    if (!sealed) return false;
    // The capacity is what the cipher asked for; only the bytes it produced may go into the Base64
    // text.
    frame.resize(produced);
    *stored = kSealedTicketPrefix + toBase64(frame);
    return true;
}

bool openTicket(const std::string& stored, std::string* ticket) {
    // Text without the prefix is taken as a ticket stored in clear and returned unchanged, which
    // works without key material.
    if (!hasPrefix(stored)) {
        *ticket = stored;
        return true;
    }
    std::vector<unsigned char> frame;
    std::unique_ptr<VXAesCrypt> cipher = ticketCipher();
    if (!cipher || !eng::decodeBase64(stored.substr(std::char_traits<char>::length(kSealedTicketPrefix)), frame))
        return false;
    const auto length = static_cast<unsigned int>(frame.size());
    unsigned int capacity = cipher->getDecryptedBufferSize(frame.data(), length);
    if (capacity == 0) return false;
    std::vector<unsigned char> plain(capacity);
    unsigned int produced = 0;
    // Decryption under another key may still report success with meaningless bytes, so the mark
    // decides. The length is tested before memcmp reads; exactly 4 bytes, the mark alone, opens as
    // an empty ticket.
    bool opened = cipher->decryptBuffer(frame.data(), length, plain.data(), capacity, &produced) &&
                  produced >= kPlainMarkLength && std::memcmp(plain.data(), kPlainMark, kPlainMarkLength) == 0;
    if (opened)
        ticket->assign(reinterpret_cast<const char*>(plain.data()) + kPlainMarkLength, produced - kPlainMarkLength);
    OPENSSL_cleanse(plain.data(), plain.size());
    return opened;
}

}  // namespace cc
