/*
 * Keeps a text in a block whose size is worked out from size_, so both must change together.
 */
#include "controls/grid/model/cell_text.h"

#include "controls/grid/model/cell_memory.h"

#include <cstring>
#include <limits>
#include <stdexcept>

void TCellText::Assign(std::string_view value, TCellMemory* memory)
{
    if (value.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("A cell text is limited to 4 GiB");
    // 5 and 8 characters share an 8-byte block; 9 need 16. The new text may overlap the old, hence
    // memmove.
    if (BlockSize(value.size()) == BlockSize(size_)) {
        // The block fits the new text as it is (both empty too).
        if (!value.empty())
            std::memmove(data_, value.data(), value.size());
        size_ = static_cast<uint32_t>(value.size());
        return;
    }
    char* data = value.empty() ? nullptr : static_cast<char*>(AllocateIn(memory, BlockSize(value.size())));
    if (data)
        std::memcpy(data, value.data(), value.size());
    // Freed only after the copy, as value may view this block.
    Free(memory);
    data_ = data;
    size_ = static_cast<uint32_t>(value.size());
}

void TCellText::Free(TCellMemory* memory)
{
    if (data_)
        DeallocateIn(memory, data_, BlockSize(size_));
    data_ = nullptr;
    size_ = 0;
}
