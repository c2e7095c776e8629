"""Prints the parts of a multipart HTTP response body as JSON: [[content_range, payload_text], ...].

Usage: multipart_parts.py CONTENT_TYPE BODY_FILE. Uses the standard library's email parser, so the
test compares the server's multipart body with what a real parser reads from it.
"""
import email
import email.policy
import json
import sys

content_type, body_file = sys.argv[1], sys.argv[2]
with open(body_file, "rb") as body:
    message = email.message_from_bytes(
        b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body.read(), policy=email.policy.HTTP
    )
if not message.is_multipart() or message.defects:
    sys.exit("not a clean multipart message: %r" % (message.defects,))
print(json.dumps([[part["Content-Range"], part.get_payload(decode=True).decode("ascii")] for part in message.iter_parts()]))
