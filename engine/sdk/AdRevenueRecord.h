/*
 * Carries one revenue report as plain data: the source is fixed at construction, and the setters
 * fill in the rest, each replacing what was there before. The optional fields let a reader tell a
 * value that was never set from a zero or an empty text.
 */
#pragma once
#include <optional>
#include <string>

namespace engine::sdk {

/// One ad-revenue report for the attribution SDK.
class AdRevenueRecord {
public:
    /// `source` names the SDK that earned it, e.g. "admob_sdk".
    explicit AdRevenueRecord(std::string source) : source_(std::move(source)) {}

    // Amount and currency are set together, so a currency accompanies every amount. Until then
    // Currency() is just empty; test Revenue() instead.
    void SetRevenue(double amount, std::string currency) {
        revenue_ = amount;
        currency_ = std::move(currency);
    }
    void SetAdRevenueNetwork(std::string network) { network_ = std::move(network); }
    void SetAdRevenuePlacement(std::string placement) { placement_ = std::move(placement); }

    const std::string& Source() const { return source_; }
    const std::optional<double>& Revenue() const { return revenue_; }
    const std::string& Currency() const { return currency_; }
    const std::optional<std::string>& Network() const { return network_; }
    const std::optional<std::string>& Placement() const { return placement_; }

private:
    std::string source_;
    std::optional<double> revenue_;
    std::string currency_;
    std::optional<std::string> network_;
    std::optional<std::string> placement_;
};

} // namespace engine::sdk
