/*
 * Redeems a coupon code over HTTP and credits the gems it grants. SendCoupon checks the configured
 * address and starts Redeem, which waits for the reply without blocking the frame and checks its
 * form. The result ends in one of two answers: success validates the amount, adds it to the record
 * and saves, while failure only shows a message.
 */
#include "game/meta/shop/Coupon_Test.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/services/OutsideAmount.h"

void Coupon_Test::mOnSendCouponSucceed(std::string msg, std::string /*itemKey*/,
                                       std::string itemName, std::int64_t quantity) {
    DataManager* dm = DataManager::Instance();
    // The quantity comes from outside the game, so it passes through OutsideAmount with
    // kMaxServiceGems before it touches the record; no amount, or no DataManager, becomes a
    // failure.
    const std::optional<int> gems = OutsideAmount(quantity, kMaxServiceGems, "Coupon");
    if (!gems || !dm) {
        mOnSendCouponFailed(msg);
        return;
    }
    dm->gameData.gem += *gems;
    if (!dm->SaveData()) return;  // not stored: the DataManager told the player
    ShowSystemMessage(
        texts::InforFormat(infor_text::kCouponGot, {std::to_string(quantity), itemName}), 1);
}

void Coupon_Test::mOnSendCouponFailed(std::string msg) {
    ShowSystemMessage(texts::InforFormat(infor_text::kCouponFailed, {msg}), 2);
}

void Coupon_Test::SendCoupon(std::string code) {
    const std::string address = engine::Prefs::GetString(kCouponServiceUrlKey);
    // Checked before the routine starts, so a missing or unusable address answers at once and no
    // request is sent.
    if (!engine::Http::IsFetchable(address)) {
        engine::Log("Coupon: no coupon service address is set");
        mOnSendCouponFailed("coupon service unavailable");
        return;
    }
    const nlohmann::json body = {{"user", engine::Prefs::GetString(pref::kUSERID)},
                                 {"coupon", code}};
    StartRoutine(Redeem(address, body.dump()), "Redeem");
}

// Both strings are taken by value: the routine outlives SendCoupon, whose locals are gone by the
// time it resumes.
engine::Routine Coupon_Test::Redeem(std::string address, std::string body) {
    engine::HttpOptions options;
    options.method = "POST";
    options.body = std::move(body);
    options.headers = {"Content-Type: application/json"};
    // 64 shifted left by 10 is 65536 bytes.
    options.maxBytes = 64u << 10;
    std::shared_ptr<engine::HttpRequest> request = engine::Http::Send(address, options);
    engine::Until arrived = engine::Http::Wait(request);
    co_await arrived;
    // The reference stays valid because `request` lives in the routine until it ends.
    const engine::HttpResult& result = request->result();
    if (!result.Succeeded()) {
        engine::Log("Coupon: the service did not accept the request (" +
                    std::to_string(result.code) + " " + result.error + ")");
        // A status such as 404 shows as "HTTP 404"; code 0 shows as "no reply".
        mOnSendCouponFailed(result.code != 0 ? "HTTP " + std::to_string(result.code) : "no reply");
        co_return;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the test below.
    const nlohmann::json reply = nlohmann::json::parse(result.body, nullptr, false);
    // Yields an empty string for a missing or non-string field, so optional texts cannot make the
    // reply fail.
    const auto text = [&reply](const char* key) {
        return reply.is_object() && reply.contains(key) && reply[key].is_string()
                   ? reply[key].get<std::string>()
                   : std::string();
    };
    // 5 passes, but 5.0 and "5" do not. Zero and negative numbers pass here and are left to the
    // amount check in mOnSendCouponSucceed.
    if (!reply.is_object() || !reply.contains("quantity") ||
        !reply["quantity"].is_number_integer()) {
        mOnSendCouponFailed(text("msg").empty() ? "bad reply" : text("msg"));
        co_return;
    }
    mOnSendCouponSucceed(text("msg"), text("itemKey"), text("itemName"),
                         reply["quantity"].get<std::int64_t>());
}

void Coupon_Test::Describe(engine::TypeBuilder<Coupon_Test>& t) {
    t.Message("mOnSendCouponFailed", &Coupon_Test::mOnSendCouponFailed);
    t.Message("SendCoupon", &Coupon_Test::SendCoupon);
}
