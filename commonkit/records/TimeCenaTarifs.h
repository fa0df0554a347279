#pragma once
// One time band of a telephone tariff with its price, all kept as the texts written.
#include <string>

namespace commonkit {

class TimeCenaTarifs {
public:
    const std::string& Cena() const { return cena_; }
    void Cena(std::string value) { cena_ = std::move(value); }
    const std::string& EndsTime() const { return endsTime_; }
    void EndsTime(std::string value) { endsTime_ = std::move(value); }
    const std::string& BeginTime() const { return beginTime_; }
    void BeginTime(std::string value) { beginTime_ = std::move(value); }

private:
    std::string cena_;
    std::string endsTime_;
    std::string beginTime_;
};

}  // namespace commonkit
