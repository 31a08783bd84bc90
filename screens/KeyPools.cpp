/*
 * Decides which of two bitsets a key code belongs to and sets, clears or tests its bit there.
 * PoolOf does the lookup for all three operations, so they agree on pool and bit when given the
 * same order. A taken key still belongs to its pool, because membership is checked against the
 * default set, not the current one.
 */
#include "screens/KeyPools.h"

#include "shell/Form1.h"
#include "shell/KeyCodes.h"

namespace rz {
namespace {

// The pool a code belongs to and the bit in it; nullptr for neither.
template <class Pool>
Pool* PoolOf(std::int32_t code, Pool* charPool, Pool* specialPool, KeyPoolOrder order, int& bit) {
    const bool special = IsSpecialKeyCode(code);
    const int c = KeyCodeChar(code);
    const bool character = c != 0 && TForm1::DefaultCharKeyPool().test(static_cast<std::size_t>(c));
    // SpecialFirst takes any special code; CharFirst takes it only if the code is not a pool
    // character as well.
    if (order == KeyPoolOrder::SpecialFirst ? special : !character && special) {
        bit = code;
        return specialPool;
    }
    if (character) {
        bit = c;
        return charPool;
    }
    return nullptr;
}

}  // namespace

bool IsSpecialKeyCode(std::int32_t code) {
    return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 ||
           code == 46;
}

int UpperKeyChar(std::int32_t code) {
    // The mask limits the result to 0..255: 0x161, for example, becomes 'a' (97) and is returned
    // as 'A' (65).
    const int c = code & 0xFF;
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

void ReturnKeyToPool(std::int32_t code, KeyPool* charPool, KeyPool* specialPool,
                     KeyPoolOrder order) {
    int bit = 0;
    if (KeyPool* pool = PoolOf(code, charPool, specialPool, order, bit))
        pool->set(static_cast<std::size_t>(bit));
}

void TakeKeyFromPool(std::int32_t code, KeyPool* charPool, KeyPool* specialPool,
                     KeyPoolOrder order) {
    int bit = 0;
    if (KeyPool* pool = PoolOf(code, charPool, specialPool, order, bit))
        pool->reset(static_cast<std::size_t>(bit));
}

bool KeyIsFree(std::int32_t code, const KeyPool* charPool, const KeyPool* specialPool) {
    int bit = 0;
    const KeyPool* pool = PoolOf(code, charPool, specialPool, KeyPoolOrder::SpecialFirst, bit);
    // A null pool counts as no pool, so the key is reported free.
    return !pool || pool->test(static_cast<std::size_t>(bit));
}

}  // namespace rz
