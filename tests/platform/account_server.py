"""A stand-in for the own-channel account service, on 127.0.0.1, for the account tests.

Prints its port on the first line of standard output, then serves until standard input
closes or two minutes have passed.

  GET /account/NAME/PASSWORD/MAC/CODE   the answer chosen by NAME (see ANSWERS; any other
                                        name gets the "good" answer)
  GET /last                             the raw request path of the last account request
"""
import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import loopback_http  # noqa: E402

TICKET = "0123456789abcdef0123456789abcdef0123"

ANSWERS = {
    "good": (200, '{"result":1,"username":"own-player","authticket":"%s","userid":-7}' % TICKET),
    "three": (200, '{"result":3}'),
    "status500": (500, '{"result":1}'),
    "empty": (200, ""),
    "html": (200, "<html>busy</html>"),
    "array": (200, "[1]"),
    "textresult": (200, '{"result":"1"}'),
    "noresult": (200, '{"username":"x"}'),
    "textid": (200, '{"result":1,"username":"n","authticket":"t","userid":"12"}'),
    "bigid": (200, '{"result":1,"username":"n","authticket":"t","userid":5000000000}'),
    "numbername": (200, '{"result":1,"username":7,"authticket":"t","userid":12}'),
    "noticket": (200, '{"result":1,"username":"n","userid":12}'),
    "trailing": (200, '{"result":1} x'),
    "deep": (200, '{"a":' * 5000 + "1" + "}" * 5000),
}


class Handler(loopback_http.Handler):
    last_path = ""

    def do_GET(self):
        if self.path == "/last":
            self.answer(200, Handler.last_path)
            return
        parts = self.path.split("/")
        if len(parts) != 6 or parts[1] != "account":
            self.answer(404, "unknown")
            return
        Handler.last_path = self.path
        name = urllib.parse.unquote(parts[2])
        if name.startswith("slow"):
            time.sleep(min(float(name[4:] or "3"), 30.0))
            self.answer(200, ANSWERS["good"][1])
            return
        self.answer(*ANSWERS.get(name, ANSWERS["good"]))


if __name__ == "__main__":
    loopback_http.serve(Handler)
