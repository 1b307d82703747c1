#pragma once

#include <QString>

#include "keyer/ptt_line.h"

namespace keyer {

// The first parallel port through Linux's parallel-port device (ppdev): claimed for as long as
// this object lives; keying writes the data register, 0x37 keyed and 0x38 not keyed.
class ParallelLine : public PttLine {
  public:
    // Opens and claims the device file; throws PortError naming `portti`, the device and the
    // system's error.
    ParallelLine(const QString& portti, const QString& device);
    ~ParallelLine() override;
    ParallelLine(const ParallelLine&) = delete;
    ParallelLine& operator=(const ParallelLine&) = delete;

    void setKeyed(bool keyed) override;

    static constexpr unsigned char kKeyed = 0x37;
    static constexpr unsigned char kNotKeyed = 0x38;

  private:
    [[noreturn]] void fail(const QString& what, int code) const;

    QString portti_, device_;
    int fd_ = -1;
};

}  // namespace keyer
