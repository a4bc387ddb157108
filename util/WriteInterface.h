#pragma once
// An item that writes its own text to an output stream (used by the vector
// listing). The item writes no line end; the listing adds it.
namespace tv {

class OStream;

class WriteInterface {
public:
    virtual ~WriteInterface() = default;
    virtual void Write(OStream& stream) = 0;
};

} // namespace tv
