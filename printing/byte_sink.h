#pragma once

#include <cstddef>

namespace qk::printing {

// Where the bytes of a PDF go as cairo writes them.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all the bytes; false when they could not be written.
    virtual bool write(const unsigned char* data, std::size_t size) = 0;
};

}  // namespace qk::printing
