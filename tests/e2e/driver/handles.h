// Owners of the Windows handles the driver opens, so each is released on every path.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

namespace vl::e2e {

struct ScreenDcRelease {
    void operator()(HDC dc) const noexcept { ReleaseDC(nullptr, dc); }
};
struct DcDelete {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct GdiObjectDelete {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct HandleClose {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};

using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcRelease>;  // GetDC(nullptr)
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDelete>;
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiObjectDelete>;
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

}  // namespace vl::e2e
