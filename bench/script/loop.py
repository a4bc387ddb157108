import time
def loop():
    x = 0
    for i in range(1, 10000001):
        x = x + i * 2
        if x > 1000000000:
            x = 0
    return x
t = time.process_time()
loop()
print(time.process_time() - t)
