#pragma once
// The coupon listener: gems granted by a coupon service.
//
// The service itself is outside the game. Its address is the string preference
// "CouponServiceURL" (none is built in, and no key or secret: the service identifies the
// player by the id in the request only). SendCoupon(code) sends
//
//   POST <CouponServiceURL>   body = {"user": "<USERID>", "coupon": "<code>"}
//
// and expects a 2xx reply {"itemKey": "...", "itemName": "...", "quantity": N, "msg": "..."};
// any other reply, a missing address or a quantity that is not a positive whole number
// answers mOnSendCouponFailed. A service that calls the two answers directly (a platform
// plug-in) needs none of this.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

inline constexpr const char* kCouponServiceUrlKey = "CouponServiceURL";  // string preference

class Coupon_Test : public engine::Component {
public:
    // Success: `quantity` gems, saved, and "+" + quantity + " " + itemName in colour 1. A
    // quantity of 0 or less grants nothing and answers as a failure.
    void mOnSendCouponSucceed(std::string msg, std::string itemKey, std::string itemName,
                              std::int64_t quantity);
    // Failure: "失败 : " + msg in colour 2.
    void mOnSendCouponFailed(std::string msg);

    // Redeems `code` with the service at "CouponServiceURL".
    void SendCoupon(std::string code);

    static void Describe(engine::TypeBuilder<Coupon_Test>& t);

private:
    engine::Routine Redeem(std::string address, std::string body);
};
